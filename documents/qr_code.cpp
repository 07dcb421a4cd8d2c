/*
 * Encodes a text with libqrencode and turns the result into filled rectangles on a page. Both draw
 * functions take their modules from qr_modules, which copies them out of the library's code, and
 * pass them to draw_modules with a module size worked out from the side asked for. qr_version goes
 * through the same encode, so it reports the version that would be drawn.
 */
#include "documents/qr_code.hpp"

#include "documents/document_error.hpp"

#include <qrencode.h>

#include <memory>
#include <string>

namespace mathpractice::layout {
namespace {

struct QrFree {
    void operator()(QRcode* code) const noexcept { QRcode_free(code); }
};
using QrPtr = std::unique_ptr<QRcode, QrFree>;

QrPtr encode_at(std::string_view text, QRecLevel level) {
    // Version 0 asks for the smallest version that holds the data, in 8-bit mode.
    return QrPtr(QRcode_encodeData(static_cast<int>(text.size()),
                                   reinterpret_cast<const unsigned char*>(text.data()), 0, level));
}

// Level L is taken only when it brings the version down to qr_readable_version; when both levels
// come out larger, the level M code stands.
QrPtr encode(std::string_view text) {
    QrPtr code = encode_at(text, QR_ECLEVEL_M);
    if (code && code->version <= qr_readable_version) return code;
    QrPtr lower = encode_at(text, QR_ECLEVEL_L);
    if (lower && lower->version <= qr_readable_version) return lower;
    return code;
}

}  // namespace

QrModules qr_modules(std::string_view text) {
    const QrPtr code = encode(text);
    if (!code) {
        throw DocumentError("二维码放不下 " + std::to_string(text.size()) + " 个字节");
    }
    QrModules modules;
    modules.version = code->version;
    modules.width = code->width;
    const auto count =
        static_cast<std::size_t>(code->width) * static_cast<std::size_t>(code->width);
    modules.dark.resize(count);
    // Only the lowest bit of a libqrencode byte is the colour; the others tell what the module
    // belongs to, so testing the whole byte would turn light modules dark.
    for (std::size_t i = 0; i < count; ++i) modules.dark[i] = (code->data[i] & 1) != 0;
    return modules;
}

int qr_version(std::string_view text) {
    const QrPtr code = encode(text);
    return code ? code->version : 0;
}

namespace {

void draw_modules(const QrModules& modules, double left, double top, double module, Page& page) {
    const auto width = static_cast<std::size_t>(modules.width);
    for (std::size_t row = 0; row < width; ++row) {
        std::size_t column = 0;
        while (column < width) {
            if (!modules.dark[row * width + column]) {
                ++column;
                continue;
            }
            const std::size_t start = column;
            while (column < width && modules.dark[row * width + column]) ++column;
            // Dark modules in columns 3 to 5 become one rectangle, 3 modules wide and starting 3
            // modules from `left`.
            page.fills.push_back(Fill{left + static_cast<double>(start) * module,
                                      top + static_cast<double>(row) * module,
                                      static_cast<double>(column - start) * module, module});
        }
    }
}

}  // namespace

void draw_qr_code(std::string_view text, double x, double y, double side, Page& page) {
    const QrModules modules = qr_modules(text);
    // A version 6 code divides the side by 41 + 8 = 49: a side of 98 gives modules of 2, the first
    // one 8 in from `x` and `y`.
    const double module = side / (modules.width + 2 * qr_quiet_modules);
    draw_modules(modules, x + qr_quiet_modules * module, y + qr_quiet_modules * module, module,
                 page);
}

void draw_qr_modules(std::string_view text, double x, double y, double side, Page& page) {
    const QrModules modules = qr_modules(text);
    draw_modules(modules, x, y, side / modules.width, page);
}

}  // namespace mathpractice::layout
