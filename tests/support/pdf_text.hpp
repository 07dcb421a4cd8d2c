#pragma once
// The text of a PDF as pdftotext reads it, with every space and line break taken out (it breaks
// lines where the layout puts cells); empty when pdftotext cannot run.

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace mathpractice::testing {

inline std::string pdf_text(const std::filesystem::path& pdf) {
    const std::string command = "pdftotext -layout '" + pdf.string() + "' - 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string text;
    if (!pipe) return text;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe.get()) != nullptr) text += buffer.data();
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\f'; });
    return text;
}

}  // namespace mathpractice::testing
