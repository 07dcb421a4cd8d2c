// "📄 页面预览": the pages as they will print, page by page, of the worksheet or the answer card,
// laid out only as far as the page shown.

#include "app/page_preview.hpp"
#include "app_fixture.hpp"
#include "documents/page_model.hpp"
#include "documents/pdf_generator.hpp"
#include "documents/utf8_path.hpp"
#include "reliability/pdf_words.hpp"

#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

namespace mathpractice::testing {
namespace {

namespace fs = std::filesystem;

// 竖式 and fractions, on more than one page of the worksheet.
const char* const columns_and_fractions =
    "title = \"竖式和分数\"\n"
    "\n[[section]]\nheading = \"一、用竖式计算\"\nops = \"+\"\ndigits = 3\ncount = 12\n"
    "vertical = true\n"
    "\n[[section]]\nheading = \"二、分数计算\"\nops = \"+\"\nfractions = \"different\"\n"
    "denominators = \"2-12\"\ncount = 40\n";

// Equations of every form, their x oblique: sheared glyphs where the PDF shears them.
const char* const equations =
    "title = \"解方程\"\nnumbered = true\n"
    "\n[[section]]\nheading = \"一、解方程\"\nops = \"+-×÷\"\nmin = 1\nmax = 100\n"
    "equation = true\ncount = 9\n";

// The words with those that touch on one line joined into one. pdftotext ends a word where the
// drawing goes elsewhere before the next glyph: the PDF draws the oblique x of a page's equations
// after the rest of its text ("2", later "x"), the preview draws each text in its turn ("2x").
std::vector<Word> touching_joined(std::vector<Word> words) {
    const auto touching = [](const Word& left, const Word& right) {
        return std::abs(left.y_max - right.y_max) <= 1.0 &&
               std::abs(right.x_min - left.x_max) <= 0.5;
    };
    for (bool joined = true; joined;) {
        joined = false;
        for (auto left = words.begin(); left != words.end() && !joined; ++left) {
            const auto right = std::find_if(words.begin(), words.end(), [&](const Word& w) {
                return &w != &*left && touching(*left, w);
            });
            if (right == words.end()) continue;
            left->text += right->text;
            left->x_max = right->x_max;
            left->y_min = std::min(left->y_min, right->y_min);
            left->y_max = std::max(left->y_max, right->y_max);
            words.erase(right);
            joined = true;
        }
    }
    return words;
}

// Counts the pages of a whole layout.
class PageCounter final : public layout::PageSink {
  public:
    void add_page(const layout::Page&) override { ++pages; }
    std::size_t pages = 0;
};

class PagePreviewTest : public AppTest {
  protected:
    fs::path write_file(const std::string& name, const std::string& text) {
        const fs::path path = folder.path() / path_from_utf8(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Shows the window with the page preview's tab.
    PagePreview& shown_preview() {
        MathPracticeApp& window = app();
        show_and_activate();
        window.preview_tabs->setCurrentWidget(window.page_preview->widget);
        return *window.page_preview;
    }
    std::size_t whole_pages(SheetKind kind) {
        PageCounter counter;
        lay_out_job(*app().pdf_generator, app().print_job(kind), counter);
        return counter.pages;
    }
    std::string label() { return app().page_preview->page_label->text().toStdString(); }
    // Both documents of `sheet`, page by page: see PagesPutEveryTextWhereThePdfDoes. With
    // `oblique` texts on the pages, words that touch are compared joined (see touching_joined).
    void expect_pages_put_every_text_where_the_pdf_does(const char* sheet, bool oblique);
};

TEST_F(PagePreviewTest, TextPreviewStaysTheFirstTabAndPagesWaitUntilSeen) {
    MathPracticeApp& window = app();
    show_and_activate();
    EXPECT_EQ(window.preview_tabs->currentIndex(),
              window.preview_tabs->indexOf(window.preview_text));
    ASSERT_EQ(window.preview_tabs->count(), 2);
    EXPECT_EQ(window.preview_tabs->tabText(1).toStdString(), "📄 页面预览");
    window.generate_btn->click();
    EXPECT_EQ(window.page_preview->pages_laid_out(), 0u);
    window.preview_tabs->setCurrentIndex(1);
    EXPECT_GT(window.page_preview->pages_laid_out(), 0u);
    EXPECT_FALSE(window.page_preview->image().isNull());
    EXPECT_EQ(label(), "第 1 页 / 共 1 页");
}

// Each page of both documents, painted by the preview on a PDF page, puts every word where the
// downloaded PDF does.
TEST_F(PagePreviewTest, PagesPutEveryTextWhereThePdfDoes) {
    if (!poppler_tools_installed()) GTEST_SKIP() << "pdftotext and pdfinfo are not installed";
    expect_pages_put_every_text_where_the_pdf_does(columns_and_fractions, false);
    SCOPED_TRACE("equations");
    expect_pages_put_every_text_where_the_pdf_does(equations, true);
}

void PagePreviewTest::expect_pages_put_every_text_where_the_pdf_does(const char* sheet,
                                                                     bool oblique) {
    MathPracticeApp& window = app();
    ASSERT_TRUE(window.open_sheet_file(write_file("sheet.mpsheet", sheet)));
    window.generate_btn->click();
    PagePreview& preview = shown_preview();
    const struct {
        SheetKind kind;
        QRadioButton* button;
    } documents[] = {{SheetKind::worksheet, preview.worksheet_btn},
                     {SheetKind::answer_card, preview.card_btn}};
    for (const auto& document : documents) {
        SCOPED_TRACE(document.kind == SheetKind::worksheet ? "worksheet" : "card");
        document.button->click();
        const PrintJob job = window.print_job(document.kind);
        ASSERT_TRUE(job.column_form);
        const fs::path exported = write_file(
            "exported.pdf", document.kind == SheetKind::worksheet
                                ? window.pdf_generator->generate_worksheet(*job.column_form)
                                : window.pdf_generator->generate_answer_sheet(*job.column_form));
        const int pages = page_count(exported).value_or(0);
        ASSERT_GE(pages, 1);
        ASSERT_EQ(preview.total(), static_cast<std::size_t>(pages));
        for (int page = 0; page < pages; ++page) {
            SCOPED_TRACE("page " + std::to_string(page + 1));
            ASSERT_EQ(preview.page(), static_cast<std::size_t>(page));
            const fs::path painted = folder.path() / "painted.pdf";
            {
                QPdfWriter writer(QString::fromStdString(path_to_utf8(painted)));
                writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                 QMarginsF(0, 0, 0, 0), QPageLayout::Point));
                preview.paint_page(writer);
            }
            auto want = read_words(exported, page + 1, page + 1);
            auto got = read_words(painted, 1, 1);
            ASSERT_EQ(want.size(), 1u);
            ASSERT_EQ(got.size(), 1u);
            if (oblique) {
                want[0].words = touching_joined(std::move(want[0].words));
                got[0].words = touching_joined(std::move(got[0].words));
            }
            ASSERT_EQ(got[0].words.size(), want[0].words.size());
            // Word by word, in whatever order the reader finds them: the same text within a
            // point of the same box.
            for (const Word& w : want[0].words) {
                const bool found =
                    std::any_of(got[0].words.begin(), got[0].words.end(), [&w](const Word& g) {
                        return g.text == w.text && std::abs(g.x_min - w.x_min) <= 1.0 &&
                               std::abs(g.x_max - w.x_max) <= 1.0 &&
                               std::abs(g.y_min - w.y_min) <= 1.0 &&
                               std::abs(g.y_max - w.y_max) <= 1.0;
                    });
                EXPECT_TRUE(found) << w.text << " at " << w.x_min << ", " << w.y_min;
            }
            preview.next_btn->click();
        }
        EXPECT_EQ(preview.page(), static_cast<std::size_t>(pages - 1));
    }
}

TEST_F(PagePreviewTest, PagesAndDocumentsSwitch) {
    MathPracticeApp& window = app();
    window.question_count->setText("300");
    window.generate_btn->click();
    PagePreview& preview = shown_preview();
    const std::size_t sheet_pages = whole_pages(SheetKind::worksheet);
    const std::size_t card_pages = whole_pages(SheetKind::answer_card);
    ASSERT_GE(sheet_pages, 3u);
    const std::string of_sheet = " / 共 " + std::to_string(sheet_pages) + " 页";
    EXPECT_EQ(label(), "第 1 页" + of_sheet);
    EXPECT_FALSE(preview.previous_btn->isEnabled());
    const QImage first = preview.image();

    preview.next_btn->click();
    EXPECT_EQ(label(), "第 2 页" + of_sheet);
    EXPECT_TRUE(preview.previous_btn->isEnabled());
    EXPECT_NE(preview.image(), first);
    for (std::size_t i = 2; i < sheet_pages + 2; ++i) preview.next_btn->click();
    EXPECT_EQ(label(), "第 " + std::to_string(sheet_pages) + " 页" + of_sheet);
    EXPECT_FALSE(preview.next_btn->isEnabled());
    preview.previous_btn->click();
    EXPECT_EQ(label(), "第 " + std::to_string(sheet_pages - 1) + " 页" + of_sheet);

    // The card from its first page; back to the sheet from its first page again.
    preview.card_btn->click();
    EXPECT_EQ(label(), "第 1 页 / 共 " + std::to_string(card_pages) + " 页");
    EXPECT_NE(preview.image(), first);
    preview.worksheet_btn->click();
    EXPECT_EQ(label(), "第 1 页" + of_sheet);
    EXPECT_EQ(preview.image(), first);

    // A new generation starts from the first page.
    preview.next_btn->click();
    window.generate_btn->click();
    EXPECT_EQ(preview.page(), 0u);
}

// A long sheet shows its first page with only a few pages laid out, and pages on from there.
TEST_F(PagePreviewTest, LongSheetLaysOutOnlyTheFirstPages) {
    MathPracticeApp& window = app();
    window.question_count->setText("10000");
    window.generate_btn->click();
    PagePreview& preview = shown_preview();
    const std::size_t laid_out = preview.pages_laid_out();
    const std::size_t pages = whole_pages(SheetKind::worksheet);
    EXPECT_GT(laid_out, 0u);
    EXPECT_LT(laid_out * 2, pages);
    EXPECT_FALSE(preview.total());
    EXPECT_EQ(label(), "第 1 页 / 共 ? 页");
    preview.next_btn->click();
    EXPECT_EQ(label(), "第 2 页 / 共 ? 页");
    EXPECT_EQ(preview.pages_laid_out(), laid_out);  // the neighbour was kept
}

}  // namespace
}  // namespace mathpractice::testing
