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

QrPtr encode(std::string_view text) {
    // Version 0 asks for the smallest version that holds the data, in 8-bit mode.
    return QrPtr(QRcode_encodeData(static_cast<int>(text.size()),
                                   reinterpret_cast<const unsigned char*>(text.data()), 0,
                                   QR_ECLEVEL_M));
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
    for (std::size_t i = 0; i < count; ++i) modules.dark[i] = (code->data[i] & 1) != 0;
    return modules;
}

int qr_version(std::string_view text) {
    const QrPtr code = encode(text);
    return code ? code->version : 0;
}

void draw_qr_code(std::string_view text, double x, double y, double side, Page& page) {
    const QrModules modules = qr_modules(text);
    const double module = side / (modules.width + 2 * qr_quiet_modules);
    const double left = x + qr_quiet_modules * module;
    const double top = y + qr_quiet_modules * module;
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
            page.fills.push_back(Fill{left + static_cast<double>(start) * module,
                                      top + static_cast<double>(row) * module,
                                      static_cast<double>(column - start) * module, module});
        }
    }
}

}  // namespace mathpractice::layout
