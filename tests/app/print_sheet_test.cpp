// Printing through QPrinter: a sheet printed to a PDF file puts every text where the exported
// PDF puts it, page for page.

#include "app/print/print_sheet.hpp"
#include "app_fixture.hpp"
#include "documents/pdf_generator.hpp"
#include "documents/sectioned_sheet.hpp"
#include "questions/math_generator.hpp"
#include "tests/reliability/pdf_words.hpp"

#include <QPrinter>
#include <QString>

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace mathpractice::testing {
namespace {

namespace fs = std::filesystem;

// The tests of the suite share one generator, made before the first test and deleted after the
// last. console_ is a static object, so it outlives the generator that was given it.
class PrintTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { generator_ = new PDFGenerator(console_); }
    static void TearDownTestSuite() {
        delete generator_;
        generator_ = nullptr;
    }

    static std::ostringstream console_;
    static PDFGenerator* generator_;
    TempFolder folder;
};

std::ostringstream PrintTest::console_;
PDFGenerator* PrintTest::generator_ = nullptr;

std::vector<Question> questions(std::size_t count, const Integer& max) {
    const MathQuestionGenerator generator;
    std::vector<Question> dicts;
    for (const MathQuestion& question :
         generator.generate_questions(Integer(count), {"+", "-", "×", "÷"}, 1, max)) {
        dicts.emplace_back(question);
    }
    return dicts;
}

// The printed pages' words against the exported PDF's: the same words, each within a point of
// the same box. They are matched in whatever order pdftotext finds them, since its reading order
// of nearby words (a column form's sign beside its numbers) can differ between the two PDFs'
// slightly different glyph positions.
void expect_same_words(const fs::path& exported, const fs::path& printed, int pages) {
    ASSERT_EQ(page_count(printed), pages);
    const auto expected = read_words(exported, 1, pages);
    const auto actual = read_words(printed, 1, pages);
    for (int page = 0; page < pages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        EXPECT_NEAR(actual[page].width, expected[page].width, 0.5);
        EXPECT_NEAR(actual[page].height, expected[page].height, 0.5);
        ASSERT_EQ(actual[page].words.size(), expected[page].words.size());
        std::vector<bool> matched(actual[page].words.size(), false);
        for (const Word& want : expected[page].words) {
            bool found = false;
            for (std::size_t i = 0; i < actual[page].words.size() && !found; ++i) {
                const Word& got = actual[page].words[i];
                found = !matched[i] && got.text == want.text &&
                        std::abs(got.x_min - want.x_min) <= 1.0 &&
                        std::abs(got.x_max - want.x_max) <= 1.0 &&
                        std::abs(got.y_min - want.y_min) <= 1.0 &&
                        std::abs(got.y_max - want.y_max) <= 1.0;
                if (found) matched[i] = true;
            }
            EXPECT_TRUE(found) << want.text << " at " << want.x_min << ", " << want.y_min;
        }
    }
}

void write(const fs::path& path, const std::string& bytes) {
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // anything reads it.
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST_F(PrintTest, PrintedPagesPutEveryTextWhereTheExportedPdfDoes) {
    if (!poppler_tools_installed()) GTEST_SKIP() << "pdftotext and pdfinfo are not installed";
    struct Case {
        const char* what;
        SheetKind kind;
        std::vector<Question> questions;
        std::string name;
        std::string student_class;
        int columns;
        int pages;  // 0: as many as the exported document has
        bool column_form = false;
    };
    const std::vector<Case> cases = {
        {"worksheet", SheetKind::worksheet, questions(24, 100), "小明", "三年级二班", 4, 1},
        {"answer card", SheetKind::answer_card, questions(24, 100), "", "", 4, 1},
        // Rows that continue on a second page, and long numbers made smaller to fit their cells.
        {"long worksheet", SheetKind::worksheet, questions(150, Integer("1000000000000")), "", "",
         5, 2},
        // Written column arithmetic: rules, the long-division brackets as segments; how many
        // pages depends on the operations drawn.
        {"column form", SheetKind::worksheet, questions(12, 100), "小红", "", 4, 0, true},
        {"column form card", SheetKind::answer_card, questions(12, 100), "", "", 4, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path exported = folder.path() / "exported.pdf";
        const fs::path printed = folder.path() / "printed.pdf";
        PrintJob job{c.kind, c.questions, c.name, c.student_class, c.columns, std::nullopt};
        if (c.column_form) {
            job.column_form =
                SectionedSheet{"",
                               c.name,
                               c.student_class,
                               {{"", c.questions, std::nullopt, true, std::nullopt, false}},
                               {}};
            write(exported, c.kind == SheetKind::worksheet
                                ? generator_->generate_worksheet(*job.column_form)
                                : generator_->generate_answer_sheet(*job.column_form));
        } else {
            write(exported, c.kind == SheetKind::worksheet
                                ? generator_->generate_worksheet(c.questions, c.name,
                                                                 c.student_class, c.columns)
                                : generator_->generate_answer_sheet(c.questions, c.columns));
        }

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(path_to_utf8(printed)));
        prepare_printer(printer, job);
        const std::optional<int> pages = page_count(exported);
        ASSERT_TRUE(pages.has_value());
        if (c.pages > 0) {
            EXPECT_EQ(*pages, c.pages);
        }
        EXPECT_EQ(print_sheet(printer, *generator_, job), *pages);

        expect_same_words(exported, printed, *pages);
    }
}

}  // namespace
}  // namespace mathpractice::testing
