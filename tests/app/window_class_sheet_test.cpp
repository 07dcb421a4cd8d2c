// 👥 全班生成… of a sheet of several sections: every pupil's worksheet and card hold the whole
// sheet, as the command line's class set of the same sheet file lays them out.

#include "app/more_options.hpp"
#include "app_fixture.hpp"
#include "commands/sheet_file.hpp"
#include "commands/sheet_plan.hpp"
#include "documents/utf8_path.hpp"
#include "reliability/pdf_words.hpp"

#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

namespace mathpractice::testing {
namespace {

namespace fs = std::filesystem;

const char* const two_sections =
    "title = \"三年级计算练习\"\n"
    "class = \"三年级二班\"\n"
    "\n[[section]]\nheading = \"一、口算\"\nops = \"+\"\nmax = 20\ncount = 6\n"
    "\n[[section]]\nheading = \"二、用竖式计算\"\nops = \"×\"\ndigits = 2\ncount = 3\n"
    "vertical = true\n";

// The words of a document, every run of digits as one "#", without the words that are a number
// alone (answers, carried digits, the rows of column forms, which differ from draw to draw), so
// that sheets of other draws of the same settings compare equal. The words of each page are
// sorted: pdftotext reads a column form's sign before or after the page footer depending on the
// widths of the drawn numbers, so their order is not part of the layout.
std::vector<std::string> word_shapes(const fs::path& pdf) {
    std::vector<std::string> shapes;
    for (const PageWords& page : read_words(pdf, 1, page_count(pdf).value_or(1))) {
        const auto page_start = static_cast<std::ptrdiff_t>(shapes.size());
        for (const Word& word : page.words) {
            std::string shape;
            for (const char c : word.text) {
                const bool digit = std::isdigit(static_cast<unsigned char>(c)) != 0;
                if (!digit || shape.empty() || shape.back() != '#') shape += digit ? '#' : c;
            }
            if (shape != "#") shapes.push_back(shape);
        }
        std::sort(shapes.begin() + page_start, shapes.end());
    }
    return shapes;
}

class ClassSheetTest : public AppTest {
  protected:
    fs::path write_file(const std::string& name, const std::string& text) {
        const fs::path path = folder.path() / path_from_utf8(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

TEST_F(ClassSheetTest, EveryPupilGetsAllSectionsAsTheCommandLineLaysThemOut) {
    MathPracticeApp& window = app();
    const fs::path sheet_path = write_file("sheet.mpsheet", two_sections);
    ASSERT_TRUE(window.open_sheet_file(sheet_path));
    const fs::path out = folder.path() / "输出";
    fs::create_directories(out);
    dialogs.open_answers = {path_to_utf8(write_file("名单.txt", "张三\n李四\n"))};
    dialogs.folder_answers = {path_to_utf8(out)};

    window.more_options->class_set_btn->click();

    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, MessageKind::information) << dialogs.messages[0].text;
    EXPECT_EQ(dialogs.messages[0].text.rfind("成功为 2 名学生各生成 9 道练习题！", 0), 0u)
        << dialogs.messages[0].text;
    if (!poppler_tools_installed()) GTEST_SKIP() << "no pdftotext";

    // The same sheet file's plan, as the command line's class set draws from it.
    auto made = SheetPlan::make(read_sheet_file(sheet_path), 2);
    ASSERT_TRUE(std::holds_alternative<SheetPlan>(made));
    const SheetPlan& plan = std::get<SheetPlan>(made);
    RandomSource random(7);
    const struct {
        const char* name;
        const char* number;
    } pupils[] = {{"张三", "01"}, {"李四", "02"}};
    for (const auto& pupil : pupils) {
        SCOPED_TRACE(pupil.name);
        const SectionedSheet expected = plan.draw(pupil.name, random);
        const std::string stem = std::string("_20250101_093005_") + pupil.number + "_" + pupil.name;
        const struct {
            const char* prefix;
            PdfBytes bytes;
        } documents[] = {
            {"数学练习题", window.pdf_generator->generate_worksheet(expected)},
            {"数学答案卡", window.pdf_generator->generate_answer_sheet(expected)},
        };
        for (const auto& document : documents) {
            SCOPED_TRACE(document.prefix);
            const fs::path written = out / path_from_utf8(document.prefix + stem + ".pdf");
            ASSERT_TRUE(fs::exists(written));
            const fs::path reference = write_file("reference.pdf", document.bytes);
            const std::vector<std::string> shapes = word_shapes(written);
            EXPECT_EQ(shapes, word_shapes(reference));
            for (const char* text : {"一、口算", "二、用竖式计算", pupil.name}) {
                EXPECT_NE(std::find(shapes.begin(), shapes.end(), text), shapes.end()) << text;
            }
        }
    }
}

}  // namespace
}  // namespace mathpractice::testing
