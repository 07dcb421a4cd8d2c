#pragma once
// Internal to the commands library: decoding of UTF-8 text one code point at a time, with the
// Unicode properties taken from ICU.

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace mathpractice::detail {

struct DecodedCodePoint {
    UChar32 value;      // negative for an ill-formed sequence
    std::size_t begin;  // byte offsets of the sequence in the text
    std::size_t end;
};

class Utf8Reader {
  public:
    explicit Utf8Reader(std::string_view text) : text_(text) {}

    // The next code point, or nothing at the end of the text.
    std::optional<DecodedCodePoint> next() {
        const auto length = static_cast<std::int64_t>(text_.size());
        if (offset_ >= length) {
            return std::nullopt;
        }
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text_.data());
        const std::int64_t begin = offset_;
        UChar32 value = 0;
        U8_NEXT(bytes, offset_, length, value);
        return DecodedCodePoint{value, static_cast<std::size_t>(begin),
                                static_cast<std::size_t>(offset_)};
    }

  private:
    std::string_view text_;
    std::int64_t offset_ = 0;
};

inline bool is_white_space(UChar32 c) {
    return c >= 0 && u_hasBinaryProperty(c, UCHAR_WHITE_SPACE);
}

}  // namespace mathpractice::detail
