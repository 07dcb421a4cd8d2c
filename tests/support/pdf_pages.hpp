#pragma once
// The pages of a PDF file as poppler's pdftotext reads them (POSIX only: it runs the tool).

#ifndef _WIN32

#include "support/pdftotext.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace mathpractice::testing {

inline std::vector<std::string> pdf_pages(const std::filesystem::path& pdf) {
    const std::string text = pdftotext_output(pdf, "");
    std::vector<std::string> pages;
    for (std::size_t begin = 0, end; (end = text.find('\f', begin)) != std::string::npos;
         begin = end + 1) {
        pages.push_back(text.substr(begin, end - begin));
    }
    return pages;
}

}  // namespace mathpractice::testing

#endif
