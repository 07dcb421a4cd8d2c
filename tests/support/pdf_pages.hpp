#pragma once
// The pages of a PDF file as poppler's pdftotext reads them (POSIX only: it runs the tool).

#ifndef _WIN32

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace mathpractice::testing {

inline std::vector<std::string> pdf_pages(const std::filesystem::path& pdf) {
    const std::string command = "pdftotext '" + pdf.string() + "' - 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string text;
    if (pipe) {
        char buffer[4096];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) {
            text.append(buffer, n);
        }
    }
    std::vector<std::string> pages;
    for (std::size_t begin = 0, end; (end = text.find('\f', begin)) != std::string::npos;
         begin = end + 1) {
        pages.push_back(text.substr(begin, end - begin));
    }
    return pages;
}

}  // namespace mathpractice::testing

#endif
