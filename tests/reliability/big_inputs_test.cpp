// Big inputs: the largest count the generate command takes, and ranges of 200-digit numbers,
// through generation, the preview and both documents. They finish, every text of the documents
// stays inside its cell, and the memory that they take stays bounded.

#include "commands/generate_command.hpp"
#include "commands/preview.hpp"
#include "commands/utf8_text.hpp"
#include "documents/pdf_generator.hpp"
#include "questions/random_source.hpp"
#include "tests/reliability/export_support.hpp"
#include "tests/reliability/pdf_words.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace mathpractice::testing {
namespace {

using ::testing::IsEmpty;

constexpr int columns = 4;
constexpr double margin = 15 * 72.0 / 25.4;

// Peak resident memory of this process so far, in MiB; 0 where the system does not tell.
long peak_rss_mib() {
#ifdef _WIN32
    return 0;
#else
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;  // KiB on Linux
#endif
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif
#else
constexpr bool sanitized = false;
#endif

// Far above what the documents need (a few hundred MiB), far below what a leak per question
// or a document kept whole in several copies would take.
constexpr long memory_bound_mib = 1536;

GeneratedQuestions generate_list(const std::string& min_text, const std::string& max_text,
                                 const std::string& count_text) {
    GenerateSettings settings;
    settings.add = settings.subtract = settings.multiply = settings.divide = true;
    settings.min_text = min_text;
    settings.max_text = max_text;
    settings.count_text = count_text;
    RandomSource random(20250101);
    const MathQuestionGenerator generator(random);
    GenerateOutcome outcome = run_generate(settings, generator);
    if (!outcome.generated) {
        ADD_FAILURE() << outcome.message.text;
        return {};
    }
    EXPECT_EQ(outcome.message.text,
              "成功生成 " + to_decimal(outcome.generated->count) + " 道练习题！");
    return std::move(*outcome.generated);
}

// The preview rows as the preview must show them: four fields of 20 code points a row, longer
// texts whole, and at least two spaces after each text.
void check_preview(const std::vector<Question>& data) {
    const std::vector<PreviewRun> runs = question_preview_runs(data, " 测试学生 ", "");
    ASSERT_EQ(runs.size(), 3 + (data.size() + 3) / 4);
    for (std::size_t i = 0; i < data.size(); i += 4) {
        std::string row;
        for (std::size_t j = i; j < data.size() && j < i + 4; ++j) {
            row += data[j].text();
            const std::size_t length = code_point_count(data[j].text());
            row += std::string(length + 2 < 20 ? 20 - length : 2, ' ');
        }
        ASSERT_EQ(runs[3 + i / 4].text, row + "\n\n") << "row " << i / 4;
    }
}

// The texts of one grid column, in order, without spaces (pdftotext splits at them).
std::vector<std::string> column_texts(const std::vector<std::string>& cells, int column) {
    std::vector<std::string> texts;
    for (std::size_t i = static_cast<std::size_t>(column); i < cells.size(); i += columns) {
        texts.push_back(without_spaces(cells[i]));
    }
    return texts;
}

// How many of `texts` from the front (or the back) spell `read` exactly; nothing otherwise.
std::optional<std::size_t> whole_texts(const std::string& read,
                                       const std::vector<std::string>& texts, bool from_back) {
    std::string spelled;
    for (std::size_t n = 0; n <= texts.size(); ++n) {
        if (spelled == read) {
            return n;
        }
        if (n == texts.size() || spelled.size() >= read.size()) {
            return std::nullopt;
        }
        spelled = from_back ? texts[texts.size() - 1 - n] + spelled : spelled + texts[n];
    }
    return std::nullopt;
}

// Reads pages of a document and checks that its grid texts stay inside their cells and appear
// whole: all pages must spell every column; the first and last pages alone, a whole front or
// back part of each column.
void check_grid(const fs::path& pdf, const std::vector<std::string>& cells, bool all_pages) {
    const std::optional<int> pages = page_count(pdf);
    ASSERT_TRUE(pages.has_value());
    const std::vector<int> wanted = all_pages ? std::vector<int>{} : std::vector<int>{1, *pages};
    std::vector<std::string> faults;
    std::vector<std::string> spelled(columns);
    const auto read_page = [&](int number) {
        const std::vector<PageWords> read = read_words(pdf, number, number);
        if (read.size() != 1) {
            ADD_FAILURE() << "pdftotext gave no page " << number;
            return std::vector<std::string>(columns);
        }
        double top = 0;
        if (number == 1) {
            const std::optional<double> info_bottom = bottom_of(read[0], "得分");
            EXPECT_TRUE(info_bottom.has_value()) << "no score field on the first page";
            top = info_bottom.value_or(0) + 1;
        }
        return grid_columns(read[0], {margin, columns, top}, faults);
    };

    if (all_pages) {
        for (int number = 1; number <= *pages; ++number) {
            const std::vector<std::string> page = read_page(number);
            for (int c = 0; c < columns; ++c) {
                spelled[static_cast<std::size_t>(c)] += page[static_cast<std::size_t>(c)];
            }
        }
        for (int c = 0; c < columns; ++c) {
            std::string expected;
            for (const std::string& text : column_texts(cells, c)) {
                expected += text;
            }
            EXPECT_EQ(spelled[static_cast<std::size_t>(c)], expected) << "column " << c;
        }
    } else {
        const std::vector<std::string> first = read_page(1);
        const std::vector<std::string> last = read_page(*pages);
        for (int c = 0; c < columns; ++c) {
            const auto index = static_cast<std::size_t>(c);
            const std::optional<std::size_t> front =
                whole_texts(first[index], column_texts(cells, c), false);
            const std::optional<std::size_t> back =
                whole_texts(last[index], column_texts(cells, c), true);
            EXPECT_TRUE(front && *front > 0) << "page 1, column " << c << ": " << first[index];
            EXPECT_TRUE(back && *back > 0) << "last page, column " << c << ": " << last[index];
        }
    }
    EXPECT_THAT(faults, IsEmpty());
    std::cout << pdf.filename().string() << ": " << *pages << " pages\n";
}

std::vector<std::string> answer_cells(const std::vector<Question>& data) {
    std::vector<std::string> cells;
    cells.reserve(data.size());
    for (std::size_t i = 0; i < data.size(); ++i) {
        cells.push_back(std::to_string(i + 1) + ". " + to_decimal(data[i].answer()));
    }
    return cells;
}

std::vector<std::string> question_cells(const std::vector<Question>& data) {
    std::vector<std::string> cells;
    cells.reserve(data.size());
    for (const Question& question : data) {
        cells.push_back(question.text());
    }
    return cells;
}

void through_everything(const GeneratedQuestions& generated, bool all_pages) {
    ASSERT_EQ(generated.questions.size(), generated.count);
    ASSERT_EQ(generated.questions.size(), generated.count);
    check_preview(generated.questions);

    const PDFGenerator& documents = shared_pdf_generator();
    TempFolder scratch;
    const fs::path worksheet = scratch.path() / "worksheet.pdf";
    const fs::path answers = scratch.path() / "answers.pdf";
    write_bytes(worksheet,
                documents.generate_worksheet(generated.questions, "测试学生", "三年级二班"));
    write_bytes(answers, documents.generate_answer_sheet(generated.questions));
    EXPECT_EQ(pdf_fault(worksheet), "");
    EXPECT_EQ(pdf_fault(answers), "");

    if (!poppler_tools_installed()) {
        std::cout << "pdftotext/pdfinfo missing: the cell check was not run\n";
    } else {
        check_grid(worksheet, question_cells(generated.questions), all_pages);
        check_grid(answers, answer_cells(generated.questions), all_pages);
    }
    std::cout << "peak RSS so far: " << peak_rss_mib() << " MiB\n";
    if (!sanitized && peak_rss_mib() > 0) {
        EXPECT_LT(peak_rss_mib(), memory_bound_mib);
    }
}

const std::string two_hundred_nines(200, '9');

TEST(BigInputs, TheLargestCountThroughGeneratePreviewAndBothDocuments) {
    const GeneratedQuestions generated =
        generate_list("1", "100", std::to_string(max_question_count));
    ASSERT_EQ(generated.count, max_question_count);
    through_everything(generated, false);
}

TEST(BigInputs, TwoHundredDigitRangeThroughGeneratePreviewAndBothDocuments) {
    const GeneratedQuestions generated =
        generate_list("-" + two_hundred_nines, two_hundred_nines, "100");
    ASSERT_EQ(generated.count, 100);
    through_everything(generated, true);
}

TEST(BigInputs, TheLargestCountOfTwoHundredDigitNumbers) {
    const GeneratedQuestions generated = generate_list("-" + two_hundred_nines, two_hundred_nines,
                                                       std::to_string(max_question_count));
    ASSERT_EQ(generated.count, max_question_count);
    through_everything(generated, false);
}

}  // namespace
}  // namespace mathpractice::testing
