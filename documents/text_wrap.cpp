#include "documents/text_wrap.hpp"

#include <algorithm>
#include <string_view>

namespace mathpractice::layout {
namespace {

// Reads the code point at `offset` and steps past it; a byte that starts no valid sequence
// counts as a character of its own.
char32_t next_code_point(std::string_view text, std::size_t& offset) {
    const auto lead = static_cast<unsigned char>(text[offset]);
    const int length = lead < 0x80         ? 1
                       : lead >> 5 == 0x6  ? 2
                       : lead >> 4 == 0xE  ? 3
                       : lead >> 3 == 0x1E ? 4
                                           : 0;
    if (length <= 1 || offset + static_cast<std::size_t>(length) > text.size()) {
        ++offset;
        return lead;
    }
    char32_t c = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[offset + static_cast<std::size_t>(i)]);
        if ((byte & 0xC0) != 0x80) {
            ++offset;
            return lead;
        }
        c = (c << 6) | (byte & 0x3F);
    }
    offset += static_cast<std::size_t>(length);
    return c;
}

bool in(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

// Characters that belong to the one before them: combining marks, joiners, variation
// selectors and skin tones.
bool joins_previous(char32_t c) {
    return in(c, 0x0300, 0x036F) || in(c, 0x1AB0, 0x1AFF) || in(c, 0x1DC0, 0x1DFF) ||
           in(c, 0x20D0, 0x20FF) || in(c, 0xFE00, 0xFE0F) || in(c, 0xFE20, 0xFE2F) || c == 0x200D ||
           in(c, 0x1F3FB, 0x1F3FF) || in(c, 0xE0100, 0xE01EF);
}

// Chinese, Japanese and Korean characters, full-width forms and emoji: a line may break
// before or after each of them.
bool wide(char32_t c) { return c >= 0x2E80; }

// Punctuation that never starts a line, and punctuation that never ends one.
bool closing(char32_t c) {
    return std::u32string_view(U",.:;!?)]}%，。、：；！？）】》」』").find(c) !=
           std::u32string_view::npos;
}
bool opening(char32_t c) {
    return std::u32string_view(U"([{（【《「『").find(c) != std::u32string_view::npos;
}

// One unit that a line never splits: a character with those that join it.
struct Unit {
    std::size_t start;
    std::size_t end;
    char32_t first;  // the leading character
    char32_t last;   // the last character
};

std::vector<Unit> units_of(std::string_view text) {
    std::vector<Unit> units;
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t start = offset;
        const char32_t c = next_code_point(text, offset);
        if (!units.empty() && (joins_previous(c) || units.back().last == 0x200D)) {
            units.back().end = offset;
            units.back().last = c;
        } else {
            units.push_back({start, offset, c, c});
        }
    }
    return units;
}

bool break_between(const Unit& before, const Unit& after) {
    if (after.first == ' ') return false;
    if (before.first == ' ') return true;
    return (wide(before.first) || wide(after.first)) && !closing(after.first) &&
           !opening(before.first);
}

// A word and the spaces after it.
struct Word {
    std::string_view text;
    std::string_view spaces;
};

std::vector<Word> words_of(std::string_view text) {
    const std::vector<Unit> units = units_of(text);
    std::vector<Word> words;
    std::size_t start = 0;
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (i + 1 < units.size() && !break_between(units[i], units[i + 1])) continue;
        // The word ends after unit i; its trailing spaces are split off.
        std::size_t end = units[i].end;
        std::size_t word_end = end;
        while (word_end > start && text[word_end - 1] == ' ') --word_end;
        words.push_back(
            {text.substr(start, word_end - start), text.substr(word_end, end - word_end)});
        start = end;
    }
    return words;
}

std::string_view trimmed(std::string_view line) {
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    return line;
}

}  // namespace

std::vector<std::string> wrap_text(std::string_view text, double width, double font_size,
                                   TextMeasure& measure) {
    std::vector<std::string> lines;
    std::string line;
    const auto end_line = [&] {
        const std::string_view kept = trimmed(line);
        if (!kept.empty()) lines.emplace_back(kept);
        line.clear();
    };
    for (const Word& word : words_of(text)) {
        if (measure.width(word.text, font_size) > width) {
            // Wider than a line by itself: broken between its characters, from the current line
            // on, each line as full as it can be. The widths of single characters add up to the
            // line's, as the shaper sets digits and most other characters independently of
            // their neighbours.
            double used = line.empty() ? 0 : measure.width(line, font_size);
            for (const Unit& unit : units_of(word.text)) {
                const std::string_view piece = word.text.substr(unit.start, unit.end - unit.start);
                const double piece_width = measure.width(piece, font_size);
                if (!trimmed(line).empty() && used + piece_width > width) {
                    end_line();
                    used = 0;
                }
                line += piece;
                used += piece_width;
            }
        } else {
            if (!line.empty() && measure.width(std::string(trimmed(line)) + std::string(word.text),
                                               font_size) > width) {
                end_line();
            }
            line += word.text;
        }
        line += word.spaces;
    }
    end_line();
    if (lines.empty()) lines.emplace_back();
    return lines;
}

double full_width_ems(std::string_view text) {
    double ems = 0;
    for (const Unit& unit : units_of(text)) ems += wide(unit.first) ? 1.0 : 0.5;
    return ems;
}

double widest_word(std::string_view text, double font_size, TextMeasure& measure) {
    double widest = 0;
    for (const Word& word : words_of(text)) {
        widest = std::max(widest, measure.width(word.text, font_size));
    }
    return widest;
}

}  // namespace mathpractice::layout
