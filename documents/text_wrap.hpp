#pragma once
// Breaking a cell text into lines of a given width: at spaces and beside Chinese characters,
// and inside a word (such as a long number) only when the word alone is wider than a line.

#include "documents/page_model.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace mathpractice::layout {

// Lines of `text`, each at most `width` wide at `font_size` as `measure` measures it (a line
// holds at least one character, however narrow the width). Spaces at the ends of lines go.
std::vector<std::string> wrap_text(std::string_view text, double width, double font_size,
                                   TextMeasure& measure);

// The width of `text` counted in ems of its characters' usual glyphs: a full-width character
// (Chinese, Japanese, Korean, full-width forms, emoji) one em, any other half an em; marks that
// join a character add nothing.
double full_width_ems(std::string_view text);

// The widest part of `text` that wrap_text keeps on one line whenever it can: its widest word.
double widest_word(std::string_view text, double font_size, TextMeasure& measure);

}  // namespace mathpractice::layout
