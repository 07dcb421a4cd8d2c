#pragma once
// What poppler's pdftotext prints for a PDF file, with the given options; empty when the tool
// cannot run (as under Wine, where the suites that read PDFs back skip).

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace mathpractice::testing {

inline std::string pdftotext_output(const std::filesystem::path& pdf, const std::string& options) {
    const std::string command = "pdftotext " + options + " '" + pdf.string() + "' - 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string text;
    if (!pipe) return text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) {
        text.append(buffer, n);
    }
    return text;
}

}  // namespace mathpractice::testing
