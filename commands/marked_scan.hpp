#pragma once
// A pupil's scanned sheet handed back marked: each page of the scan as it was straightened, a
// red tick at every answer read right, a red cross at every answer read wrong, a red question
// mark where the reader was unsure, and the sheet's score ("21 / 24") at the top of every page.
// The pages are JPEG images on A4 pages of a small PDF file.

#include "commands/scan_marking.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace mathpractice {

// The PDF file of `pages` (the marked pages of one sheet, in order, each with its straightened
// scan), pages of `width` × `height` points.
std::string marked_scan_pdf(const std::vector<const MarkedPage*>& pages, double width,
                            double height);

// The file name of a sheet's marked scan in the --out folder: "批改_<编号>_<pupil>.pdf", or
// "批改_<编号>.pdf" for a sheet of no pupil.
std::string marked_scan_name(const MarkedPage& page);

// Writes marked_scan_pdf() to `path` whole or not at all; throws ExportError.
void write_marked_scan(const std::filesystem::path& path,
                       const std::vector<const MarkedPage*>& pages, double width, double height);

}  // namespace mathpractice
