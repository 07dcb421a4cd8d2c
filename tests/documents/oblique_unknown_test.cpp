// The unknown of an equation set as textbooks print it: every x of an equation's lines on the
// worksheet and the card (the question, the steps, the answer) leans, nothing else does, and the
// PDF draws those glyphs leaning. The pages are read back from renderings by poppler's pdftoppm.

#include "documents/document_layout.hpp"
#include "documents/pdf_generator.hpp"
#include "documents/sectioned_sheet.hpp"
#include "questions/equation_questions.hpp"
#include "support/half_em_measure.hpp"
#include "support/ink_lean.hpp"
#include "support/temp_folder.hpp"
#include "support/text_question.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace mathpractice {
namespace {

namespace fs = std::filesystem;

using layout::Page;
using layout::TextRun;

constexpr double mm = 72.0 / 25.4;
const layout::PageGeometry a4{210 * mm, 297 * mm, 15 * mm};

// One equation of every form.
std::vector<Question> equations() {
    return {equation_question(EquationForm::add, 27, 15),
            equation_question(EquationForm::subtract, 9, 4),
            equation_question(EquationForm::subtract_from, 12, 40),
            equation_question(EquationForm::multiply, 7, 3),
            equation_question(EquationForm::divide, 42, 6),
            equation_question(EquationForm::multiply_add, 7, 3, 5),
            equation_question(EquationForm::multiply_bracket, 4, 6, 2)};
}

std::size_t letters_x(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), 'x'));
}

// A sheet whose title, pupil and headings hold letters x too, which stay upright: only the
// equations' x is the unknown.
SectionedSheet sheet_with_equations(bool vertical, bool classroom) {
    SectionedSheet sheet;
    sheet.title = "x 的练习";
    sheet.student_name = "Max";
    sheet.page.classroom = classroom;
    SheetSectionContent solve;
    solve.heading = "一、解方程 x";
    solve.questions = equations();
    solve.vertical = vertical;
    solve.working = !vertical;
    SheetSectionContent sums;
    sums.heading = "x";  // a heading of the letter alone: the upright x of the PDF test
    sums.questions = {test::plain_question(12, "+", 7), test::plain_question(30, "-", 8)};
    sheet.sections = {std::move(solve), std::move(sums)};
    return sheet;
}

// The letters x the equations' lines of `kind` hold: the question, and on the card its steps;
// the card of column forms shows the answer alone ("1. x = 27").
std::size_t unknowns_shown(SheetKind kind, bool vertical = false) {
    std::size_t count = 0;
    for (const Question& question : equations()) {
        if (kind == SheetKind::worksheet) {
            count += letters_x(question.text());
        } else if (vertical) {
            count += letters_x(question.answer_text());
        } else {
            count += letters_x(question.text());
            for (const std::string& step : question.steps()) count += letters_x(step);
        }
    }
    return count;
}

TEST(ObliqueUnknown, EveryXOfAnEquationLeansAndNothingElseDoes) {
    const struct {
        const char* name;
        SheetKind kind;
        bool vertical;
        bool classroom;
    } cases[] = {
        {"worksheet", SheetKind::worksheet, false, false},
        {"card", SheetKind::answer_card, false, false},
        {"classroom worksheet", SheetKind::worksheet, false, true},
        {"classroom card", SheetKind::answer_card, false, true},
        {"column form worksheet", SheetKind::worksheet, true, false},
        {"column form card", SheetKind::answer_card, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SectionedSheet sheet = sheet_with_equations(c.vertical, c.classroom);
        testing::HalfEm measure;
        const std::vector<Page> pages =
            layout::lay_out({c.kind == SheetKind::worksheet ? sectioned_worksheet_layout(sheet)
                                                            : sectioned_answer_card_layout(sheet)},
                            a4, measure);
        std::size_t oblique = 0;
        std::vector<std::string> upright_with_x;
        for (const Page& page : pages) {
            for (std::size_t i = 0; i < page.texts.size(); ++i) {
                const TextRun& run = page.texts[i];
                if (!run.oblique) {
                    if (letters_x(run.text) > 0) upright_with_x.push_back(run.text);
                    continue;
                }
                ++oblique;
                EXPECT_EQ(run.text, "x");
                EXPECT_NEAR(run.width, measure.width("x", run.font_size) * run.scale, 1e-9);
                // Cut out of its line where it stood: the rest of the line (" = 21") goes on
                // right after it.
                ASSERT_LT(i + 1, page.texts.size());
                const TextRun& after = page.texts[i + 1];
                EXPECT_TRUE(after.text.starts_with(" ")) << after.text;
                EXPECT_EQ(after.baseline, run.baseline);
                EXPECT_NEAR(after.x, run.x + run.width, 1e-9);
                EXPECT_FALSE(after.oblique);
            }
        }
        EXPECT_EQ(oblique, unknowns_shown(c.kind, c.vertical));
        // The title, the pupil's name and the headings keep their x upright and whole.
        const std::string title = c.kind == SheetKind::worksheet
                                      ? sectioned_worksheet_title(sheet)
                                      : sectioned_answer_card_title(sheet);
        for (const std::string& text : {title, "姓名: " + sheet.student_name,
                                        sheet.sections[0].heading, sheet.sections[1].heading}) {
            EXPECT_NE(std::find(upright_with_x.begin(), upright_with_x.end(), text),
                      upright_with_x.end())
                << text;
        }
    }
}

// A page rendered in grey by pdftoppm, `dpi` pixels an inch.
struct Grey {
    int width = 0;
    int height = 0;
    double pixels_per_point = 0;
    std::string bytes;
    bool dark(int x, int y) const {
        return static_cast<unsigned char>(bytes[static_cast<std::size_t>(y) * width + x]) < 128;
    }
};

Grey rendered(const fs::path& pdf, int page, int dpi) {
    const std::string command = "pdftoppm -gray -r " + std::to_string(dpi) + " -f " +
                                std::to_string(page) + " -l " + std::to_string(page) + " '" +
                                pdf.string() + "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return {};
    std::string bytes;
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) {
        bytes.append(buffer, n);
    }
    std::istringstream header(bytes);
    std::string magic;
    Grey grey;
    int most = 0;
    header >> magic >> grey.width >> grey.height >> most;
    if (magic != "P5" || grey.width <= 0 || grey.height <= 0) return {};
    grey.bytes = bytes.substr(static_cast<std::size_t>(header.tellg()) + 1);
    if (grey.bytes.size() < static_cast<std::size_t>(grey.width) * grey.height) return {};
    grey.pixels_per_point = dpi / 72.0;
    return grey;
}

// The lean of the ink of a glyph that stands on `run`'s baseline, within `width` from the run's
// left end and, leaning, a fifth of the size beyond it (see ink_lean).
double lean(const Grey& page, const TextRun& run, double width) {
    const double size = run.font_size * run.scale;
    const auto px = [&page](double points) {
        return static_cast<int>(points * page.pixels_per_point);
    };
    return testing::ink_lean([&page](int x, int y) { return page.dark(x, y); }, px(run.x),
                             px(run.baseline - size), px(run.x + width + 0.2 * size),
                             px(run.baseline + 0.1 * size));
}

// Collects the pages the generator lays out.
class Pages final : public layout::PageSink {
  public:
    void add_page(const Page& page) override { pages.push_back(page); }
    std::vector<Page> pages;
};

TEST(ObliqueUnknown, PdfDrawsTheUnknownLeaningAndOtherLettersUpright) {
    const testing::TempFolder folder;
    std::ostringstream console;
    const PDFGenerator generator(console);
    const SectionedSheet sheet = sheet_with_equations(false, false);
    for (const SheetKind kind : {SheetKind::worksheet, SheetKind::answer_card}) {
        SCOPED_TRACE(kind == SheetKind::worksheet ? "worksheet" : "card");
        const fs::path pdf = folder.path() / "equations.pdf";
        std::ofstream(pdf, std::ios::binary)
            << (kind == SheetKind::worksheet ? generator.generate_worksheet(sheet)
                                             : generator.generate_answer_sheet(sheet));
        Pages laid_out;
        generator.lay_out(kind, sheet, laid_out);
        ASSERT_EQ(laid_out.pages.size(), 1u);
        const Grey page = rendered(pdf, 1, 288);
        if (page.bytes.empty()) GTEST_SKIP() << "pdftoppm cannot run here";
        // The heading's x, upright: the font's own x, whose strokes may differ in weight, so
        // that even upright its ink need not balance.
        const std::vector<TextRun>& texts = laid_out.pages[0].texts;
        const auto heading = std::find_if(texts.begin(), texts.end(), [](const TextRun& run) {
            return run.text == "x" && !run.oblique;
        });
        ASSERT_NE(heading, texts.end());
        const double upright = lean(page, *heading, heading->width);
        EXPECT_NEAR(upright, 0, 0.15);
        std::size_t leaning = 0;
        for (const TextRun& run : texts) {
            if (!run.oblique) continue;
            EXPECT_NEAR(lean(page, run, run.width) - upright, layout::oblique_slant, 0.03)
                << "x at " << run.x << ", " << run.baseline;
            ++leaning;
        }
        EXPECT_EQ(leaning, unknowns_shown(kind));
    }
}

}  // namespace
}  // namespace mathpractice
