#pragma once
// The QR codes on one page of a PDF file: the page rendered in grey by poppler's pdftoppm and
// read by zbar (POSIX only: it runs the tool).

#ifndef _WIN32

#include "support/temp_folder.hpp"

#include <zbar.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace mathpractice::testing {

// Scans print at 300 dpi; a code of the settings of a long sheet needs more.
inline std::vector<std::string> qr_texts(const std::filesystem::path& pdf, int page,
                                         int dpi = 300) {
    TempFolder folder;
    const std::filesystem::path stem = folder.path() / "page";
    const std::string command = "pdftoppm -q -gray -singlefile -r " + std::to_string(dpi) + " -f " +
                                std::to_string(page) + " -l " + std::to_string(page) + " '" +
                                pdf.string() + "' '" + stem.string() + "'";
    if (std::system(command.c_str()) != 0) return {};
    std::ifstream file(stem.string() + ".pgm", std::ios::binary);
    std::string magic;
    int width = 0;
    int height = 0;
    int most = 0;
    file >> magic >> width >> height >> most;
    file.get();
    if (magic != "P5" || most != 255 || width <= 0 || height <= 0) return {};
    std::vector<unsigned char> grey(static_cast<std::size_t>(width) * height);
    file.read(reinterpret_cast<char*>(grey.data()), static_cast<std::streamsize>(grey.size()));

    const std::unique_ptr<zbar::zbar_image_scanner_t, void (*)(zbar::zbar_image_scanner_t*)>
        scanner(zbar::zbar_image_scanner_create(), zbar::zbar_image_scanner_destroy);
    zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
    // zbar hands QR text out as it is (no character set guess), the bytes the code holds.
    zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_BINARY, 1);
    const std::unique_ptr<zbar::zbar_image_t, void (*)(zbar::zbar_image_t*)> image(
        zbar::zbar_image_create(), zbar::zbar_image_destroy);
    zbar::zbar_image_set_format(image.get(), zbar_fourcc('Y', '8', '0', '0'));
    zbar::zbar_image_set_size(image.get(), static_cast<unsigned>(width),
                              static_cast<unsigned>(height));
    zbar::zbar_image_set_data(image.get(), grey.data(), grey.size(), nullptr);
    std::vector<std::string> texts;
    if (zbar::zbar_scan_image(scanner.get(), image.get()) <= 0) return texts;
    for (const zbar::zbar_symbol_t* symbol = zbar::zbar_image_first_symbol(image.get());
         symbol != nullptr; symbol = zbar::zbar_symbol_next(symbol)) {
        texts.emplace_back(zbar::zbar_symbol_get_data(symbol),
                           zbar::zbar_symbol_get_data_length(symbol));
    }
    return texts;
}

}  // namespace mathpractice::testing

#endif
