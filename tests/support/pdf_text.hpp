#pragma once
// The text of a PDF as pdftotext reads it, with every space and line break taken out (it breaks
// lines where the layout puts cells); empty when pdftotext cannot run.

#include "support/pdftotext.hpp"

#include <filesystem>
#include <string>

namespace mathpractice::testing {

inline std::string pdf_text(const std::filesystem::path& pdf) {
    std::string text = pdftotext_output(pdf, "-layout");
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\f'; });
    return text;
}

}  // namespace mathpractice::testing
