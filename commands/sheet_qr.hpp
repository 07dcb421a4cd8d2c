#pragma once
// The text of the QR code on a coded sheet's pages: enough to make the sheet again on any
// machine with the program, without its gradebook. Line by line:
//
//   K7Q2M9XH4          the 编号, alone on the first line (a scan reader needs only this)
//   v=1.0.0            the program's version
//   seed=123           the run's seed
//   place=0            the pupil's place among the sheets drawn from it
//   form=sections      how the sheet is drawn from its settings
//   …                  the settings: one line "preset=<name>" when they are an installed
//                      preset's unchanged (the same program version finds the same preset
//                      file), else as sheet file text (only what differs from the defaults), or
//                      one line "sheet=" of that text compressed (zlib) in base64, whichever
//                      makes the smaller code
//
// When the settings make a code beyond version 6 the text ends after "place=": a code of at most
// 41 modules a side in the page's 16 mm keeps 3 pixels a module in a 200 dpi scan (see
// documents/qr_code.hpp). The settings carry no pupil's name.

#include "documents/qr_code.hpp"
#include "gradebook/gradebook.hpp"

#include <string>
#include <string_view>

namespace mathpractice {

// The largest QR version a sheet's settings may take.
inline constexpr int largest_sheet_qr_version = layout::qr_readable_version;

// The text of `record`'s QR code.
std::string sheet_qr_text(const SheetRecord& record);

// Whether `typed` is a QR text rather than a code alone: it has more than one line.
bool is_sheet_qr_text(std::string_view typed);

// The record back from a QR text: code, program version, seed, place, and the form and the
// settings when the text carries them (both "" when not). Throws GradebookError, in words for
// the user, when the code's check fails, the text is damaged or its preset cannot be read.
SheetRecord read_sheet_qr_text(std::string_view text);

}  // namespace mathpractice
