#pragma once
// The texts of the preview pane as runs of text, each under one style tag.

#include "documents/sectioned_sheet.hpp"
#include "questions/question.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mathpractice {

namespace preview_tags {
inline constexpr std::string_view title = "title";
inline constexpr std::string_view question = "question";
inline constexpr std::string_view info = "info";
}  // namespace preview_tags

struct PreviewRun {
    std::string text;
    std::string tag;

    bool operator==(const PreviewRun&) const = default;
};

// Questions in one row of the question preview.
inline constexpr std::size_t preview_questions_per_row = 4;

// The fourteen runs of the welcome text.
std::vector<PreviewRun> welcome_runs();

// Heading, information line (name and class trimmed, blanks when empty) and rows of four
// questions, each text left-aligned in 20 code points and followed by at least two spaces.
std::vector<PreviewRun> question_preview_runs(const std::vector<Question>& questions,
                                              std::string_view name_entry,
                                              std::string_view class_entry);

// A sheet of sections: its title (or the usual heading), the information line, then each
// section's heading followed by its rows of four questions.
std::vector<PreviewRun> sectioned_preview_runs(const SectionedSheet& sheet);

// All runs' texts joined, for a plain-text preview.
std::string join_runs(const std::vector<PreviewRun>& runs);

}  // namespace mathpractice
