/*
 * Prepares text for a terminal in two separate passes over UTF-8 bytes: one measures columns by
 * decoding code points, the other replaces control characters with visible escapes. The width pass
 * gives controls no special treatment, so text that may hold them has to be measured after
 * escaping: a raw ESC counts as one column, its escape "\x1b" as four.
 */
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

// Whether a terminal gives code point `code` two columns (the East Asian wide and full-width
// blocks).
bool is_wide(char32_t code) {
    struct Block {
        char32_t first;
        char32_t last;
    };
    // Both ends of each block are inclusive.
    static constexpr std::array<Block, 12> wide{{{0x1100, 0x115F},
                                                 {0x2E80, 0x303E},
                                                 {0x3041, 0x33FF},
                                                 {0x3400, 0x4DBF},
                                                 {0x4E00, 0x9FFF},
                                                 {0xA000, 0xA4CF},
                                                 {0xAC00, 0xD7A3},
                                                 {0xF900, 0xFAFF},
                                                 {0xFE30, 0xFE4F},
                                                 {0xFF00, 0xFF60},
                                                 {0xFFE0, 0xFFE6},
                                                 {0x1F300, 0x3FFFD}}};
    for (const Block& block : wide) {
        if (code >= block.first && code <= block.last) return true;
    }
    return false;
}

}  // namespace

std::size_t terminal_width(std::string_view text) {
    std::size_t width = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The length of the sequence from its lead byte; a stray byte counts as one column.
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // The mask keeps the payload bits of the lead byte, 0x0F for three bytes. For E7 AB 96 the
        // code grows from 7 to 0x1EB to 0x7AD6, which lies in a wide block and takes two columns.
        char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
        std::size_t read = 1;
        // Stops at a byte that is no continuation, so a cut-off sequence counts as one column and
        // the next character is still read from its own lead byte.
        while (read < length && i + read < text.size() &&
               (static_cast<unsigned char>(text[i + read]) & 0xC0) == 0x80) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + read]) & 0x3F);
            ++read;
        }
        width += read == length && is_wide(code) ? 2 : 1;
        i += read;
    }
    return width;
}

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
