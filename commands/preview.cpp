/*
 * Builds the text of the preview pane as a sequence of tagged runs. Both question previews go the
 * same way: a title run, the pupil information, a blank line, then one run per row of questions,
 * padded into columns by append_field. The sectioned preview repeats the rows for each section.
 * join_runs drops the tags, so line breaks have to be part of the runs' own text.
 */
#include "commands/preview.hpp"

#include "commands/entry_text.hpp"
#include "commands/utf8_text.hpp"
#include "documents/sheet_content.hpp"

#include <algorithm>
#include <cstddef>

namespace mathpractice {
namespace {

constexpr std::size_t field_width = 20;  // code points
// Spaces kept after every question text, so that a text as long as its field never runs into
// the next one ("… =96322140030819916388 - …" would read as an answer).
constexpr std::size_t least_padding = 2;

PreviewRun run(std::string_view text, std::string_view tag) {
    return PreviewRun{std::string(text), std::string(tag)};
}

std::string shown_or_blank(std::string_view entry) {
    std::string trimmed = trim_entry(entry);
    // An entry that trims to nothing shows the same blank as the date and the score, which
    // info_run leaves to be filled in.
    return trimmed.empty() ? std::string(fill_in_blank) : trimmed;
}

// The text followed by spaces up to the field width, and by at least two spaces; a longer
// text is kept whole.
void append_field(std::string& row, std::string_view text) {
    row += text;
    // Bytes would overstate the width, as "÷" takes two of them in UTF-8. A text of 15 code points
    // gets 5 spaces, one of 19 gets 2 and ends at 21, and one of 25 also gets 2.
    const std::size_t length = code_point_count(text);
    // The comparison comes before the subtraction because the lengths are unsigned and a longer
    // text would wrap round to a huge padding.
    const std::size_t to_field = length < field_width ? field_width - length : 0;
    row.append(std::max(to_field, least_padding), ' ');
}

PreviewRun info_run(std::string_view name_entry, std::string_view class_entry) {
    return run("姓名: " + shown_or_blank(name_entry) + "   班级: " + shown_or_blank(class_entry) +
                   "   日期: " + std::string(fill_in_blank) +
                   "   得分: " + std::string(fill_in_blank) + "\n",
               preview_tags::info);
}

// Rows of four questions, each text left-aligned in its field.
void append_question_rows(std::vector<PreviewRun>& runs, const std::vector<Question>& questions) {
    // Ten questions give rows starting at 0, 4 and 8, the last holding two; an empty list adds no
    // run.
    for (std::size_t first = 0; first < questions.size(); first += preview_questions_per_row) {
        std::string row;
        for (std::size_t i = first; i < questions.size() && i < first + preview_questions_per_row;
             ++i) {
            append_field(row, questions[i].text());
        }
        row += "\n\n";
        runs.push_back(PreviewRun{std::move(row), std::string(preview_tags::question)});
    }
}

}  // namespace

std::vector<PreviewRun> welcome_runs() {
    using namespace preview_tags;
    return {
        run("\U0001F389 欢迎使用数学练习题生成工具\n\n", title),
        run("\u2728 功能特点:\n\n", title),
        run("  \u2705 支持加、减、乘、除四则运算\n", question),
        run("  \u2705 可设置运算位数与数字范围\n", question),
        run("  \u2705 一键生成规范排版的练习题\n", question),
        run("  \u2705 自动包含姓名、班级、日期、得分栏\n", question),
        run("  \u2705 支持PDF导出和打印\n\n", question),
        run("\U0001F4D6 使用说明:\n\n", title),
        run("  1. 在左侧面板设置练习题参数\n", question),
        run("  2. 点击「生成练习题」按钮\n", question),
        run("  3. 预览生成的题目\n", question),
        run("  4. 点击下载按钮获取PDF文件\n\n", question),
        run("\U0001F4A1 适用于日常练习、考试复习等多种场景\n\n", info),
        run("\U0001F680 点击左侧「生成练习题」按钮开始使用！", title),
    };
}

std::vector<PreviewRun> question_preview_runs(const std::vector<Question>& questions,
                                              std::string_view name_entry,
                                              std::string_view class_entry) {
    std::vector<PreviewRun> runs;
    // Three fixed runs plus the number of rows rounded up: 10 questions give (10 + 3) / 4 = 3
    // rows, so room for 6 runs.
    runs.reserve(3 +
                 (questions.size() + preview_questions_per_row - 1) / preview_questions_per_row);
    runs.push_back(run("\U0001F4D0 数学练习题\n\n", preview_tags::title));
    runs.push_back(info_run(name_entry, class_entry));
    runs.push_back(run("\n", preview_tags::info));

    append_question_rows(runs, questions);
    return runs;
}

std::vector<PreviewRun> sectioned_preview_runs(const SectionedSheet& sheet) {
    std::vector<PreviewRun> runs;
    const std::string title = sheet.title.empty() ? "数学练习题" : sheet.title;
    runs.push_back(run("\U0001F4D0 " + title + "\n\n", preview_tags::title));
    runs.push_back(info_run(sheet.student_name, sheet.student_class));
    runs.push_back(run("\n", preview_tags::info));
    for (const SheetSectionContent& section : sheet.sections) {
        // Without a heading no title run is added, and the section's rows follow straight on from
        // what stands above.
        if (!section.heading.empty()) {
            runs.push_back(run(section.heading + "\n\n", preview_tags::title));
        }
        append_question_rows(runs, section.questions);
    }
    return runs;
}

std::string join_runs(const std::vector<PreviewRun>& runs) {
    std::string text;
    for (const PreviewRun& each : runs) {
        text += each.text;
    }
    return text;
}

}  // namespace mathpractice
