#pragma once
// A fake document font for layout tests: every character is half as wide as the size, and the
// line is as high as the size (ascent 0.8, descent 0.2).

#include "documents/page_model.hpp"

#include <string_view>

namespace mathpractice::testing {

class HalfEm : public layout::TextMeasure {
  public:
    double width(std::string_view text, double font_size) override {
        double characters = 0;
        for (const char c : text) {
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
        }
        return characters * font_size / 2;
    }
    layout::LineMetrics line_metrics(double font_size) override {
        return {0.8 * font_size, 0.2 * font_size};
    }
};

}  // namespace mathpractice::testing
