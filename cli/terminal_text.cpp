#include "cli/terminal_text.hpp"

#include <array>
#include <cstdio>

namespace mathpractice::cli {
namespace {

std::string escape(unsigned code) {
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "\\x%02x", code);
    return text.data();
}

}  // namespace

std::string terminal_text(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte < 0x20 && byte != '\n' && byte != '\t') || byte == 0x7F) {
            shown += escape(byte);
        } else if (byte == 0xC2 && i + 1 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            // U+0080..U+009F, the C1 controls, two bytes in UTF-8.
            shown += escape(static_cast<unsigned char>(text[++i]));
        } else {
            shown += text[i];
        }
    }
    return shown;
}

}  // namespace mathpractice::cli
