// Documents on a machine where no font can draw Chinese: the font search finds no candidate and
// fontconfig (pointed at an empty configuration by this suite's main) knows no installed font.
// Every document is refused with the reason instead of being written with empty boxes for its
// text. A font found by its path needs no fontconfig and still draws everything.

#include "documents/document_error.hpp"
#include "documents/pdf_generator.hpp"
#include "support/no_fonts.hpp"
#include "support/text_question.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace mathpractice {
namespace {

std::vector<Question> three_questions() {
    return {test::plain_question(12, "+", 7), test::plain_question(9, "-", 3),
            test::plain_question(4, "×", 5)};
}

struct DocumentCase {
    const char* name;
    std::function<PdfBytes(const PDFGenerator&)> make;
};

const std::vector<DocumentCase>& document_cases() {
    static const std::vector<DocumentCase> cases{
        {"worksheet",
         [](const PDFGenerator& g) {
             return g.generate_worksheet(three_questions(), "小明", "三年级一班");
         }},
        {"answer card",
         [](const PDFGenerator& g) { return g.generate_answer_sheet(three_questions()); }},
        {"both of one sheet",
         [](const PDFGenerator& g) { return g.generate_both(three_questions()).worksheet; }},
        {"class set of worksheets",
         [](const PDFGenerator& g) {
             return g.generate_worksheets(
                 {{three_questions(), "小明", ""}, {three_questions(), "小红", ""}});
         }},
        {"class set of answer cards",
         [](const PDFGenerator& g) {
             return g.generate_answer_sheets({{three_questions(), "小明", ""}});
         }},
    };
    return cases;
}

TEST(NoChineseFont, EveryDocumentIsRefusedWithTheReason) {
    std::ostringstream console;
    const PDFGenerator generator(console, std::make_shared<testing::NoFonts>());
    ASSERT_EQ(generator.chinese_font(), "Helvetica");
    for (const DocumentCase& document : document_cases()) {
        SCOPED_TRACE(document.name);
        try {
            const PdfBytes bytes = document.make(generator);
            ADD_FAILURE() << "a document of " << bytes.size() << " bytes without its text";
        } catch (const DocumentError& error) {
            EXPECT_STREQ(error.what(), no_chinese_font_message);
        }
    }
}

TEST(NoChineseFont, TheMessageSaysWhatToInstall) {
    EXPECT_STREQ(
        no_chinese_font_message,
        "没有能显示中文的字体，文档无法写出：请安装中文字体（如微软雅黑或文泉驿微米黑）后再试");
}

// The font file that the search finds on Linux machines with fonts-wqy-microhei: registered
// from its path, it draws the documents without fontconfig's help.
TEST(NoChineseFont, AFontFoundByItsPathStillDrawsTheDocuments) {
    const std::string font = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    if (!std::filesystem::exists(font)) GTEST_SKIP() << "no " << font;
    std::ostringstream console;
    const PDFGenerator generator(console);
    ASSERT_NE(generator.chinese_font(), "Helvetica") << console.str();
    for (const DocumentCase& document : document_cases()) {
        SCOPED_TRACE(document.name);
        EXPECT_EQ(document.make(generator).rfind("%PDF-", 0), 0U);
    }
}

}  // namespace
}  // namespace mathpractice

// fontconfig reads its configuration once per process, so the empty one is set before any test.
// Each process writes its own: the tests run as processes at once, and one must never read the
// file while another is writing it.
int main(int argc, char** argv) {
#ifdef _WIN32
    const int process = _getpid();
#else
    const int process = getpid();
#endif
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("math-practice-no-font-config-" + std::to_string(process));
    std::filesystem::create_directories(folder);
    const std::filesystem::path config = folder / "fonts.conf";
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
#ifdef _WIN32
    _putenv_s("FONTCONFIG_FILE", config.string().c_str());
#else
    setenv("FONTCONFIG_FILE", config.c_str(), 1);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return status;
}
