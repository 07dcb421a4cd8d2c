// 文件 → 按编号重印…: a coded sheet made again in the window from the text of its QR code,
// with the questions the sheet was drawn with, and wrong texts refused before any file.

#ifndef _WIN32

#include "app_fixture.hpp"
#include "commands/recorded_sheet.hpp"
#include "commands/sheet_qr.hpp"
#include "gradebook/sheet_code.hpp"
#include "support/pdf_text.hpp"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <cctype>

namespace mathpractice::testing {
namespace {

namespace fs = std::filesystem;

std::string without_spaces(std::string text) {
    text.erase(std::remove_if(text.begin(), text.end(),
                              [](unsigned char c) { return std::isspace(c) != 0; }),
               text.end());
    return text;
}

class WindowReprint : public AppTest {
  protected:
    WindowReprint() {
        record.code = sheet_code_from_number(424242);
        record.program_version = "1.0.0";
        record.form = std::string(form_sections);
        record.settings =
            "title = \"加法\"\n\n[[section]]\nheading = \"一、口算\"\nops = \"+\"\n"
            "max = 50\ncount = 12\nunique = true\n";
        record.seed = "77";
        record.place = 1;
        fs::create_directory(out);
    }
    // Runs the menu entry with `typed` in its dialog and the folder `out`.
    void reprint(const std::string& typed) {
        app();
        dialogs.text_answers.push_back(typed);
        dialogs.folder_answers.push_back(out.string());
        for (QAction* menu : root.menuBar()->actions()) {
            for (QAction* action : menu->menu()->actions()) {
                if (action->text() == QStringLiteral("按编号重印…")) action->trigger();
            }
        }
    }
    std::vector<fs::path> written() const {
        std::vector<fs::path> files(fs::directory_iterator(out), fs::directory_iterator{});
        std::sort(files.begin(), files.end());
        return files;
    }

    SheetRecord record;
    fs::path out = folder.path() / "out";
};

// The text of a QR code that carries the record's settings written out (settings this long
// make a larger code than the sheets print, but a typed or pasted text may carry them).
std::string text_with_settings(const SheetRecord& record) {
    return record.code + "\nv=" + record.program_version + "\nseed=" + record.seed +
           "\nplace=" + std::to_string(record.place) + "\nform=" + record.form + "\n" +
           record.settings;
}

TEST_F(WindowReprint, TheQrTextMakesBothDocumentsWithTheSameQuestions) {
    reprint(text_with_settings(record));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, MessageKind::information) << dialogs.messages[0].text;
    EXPECT_EQ(dialogs.messages[0].text.rfind("已按编号 " + record.code + " 重做 12 道练习题", 0),
              0u)
        << dialogs.messages[0].text;
    const std::vector<fs::path> files = written();
    ASSERT_EQ(files.size(), 2u);
    const DrawnSheet drawn = draw_recorded(recipe_of_record(record), 77, 1, "");
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        const std::string text = without_spaces(pdf_text(file));
        EXPECT_NE(text.find(without_spaces("编号：" + record.code)), std::string::npos);
        if (file.filename().string().find("答案") != std::string::npos) continue;
        for (const Question& question : all_questions(drawn)) {
            EXPECT_NE(text.find(without_spaces(question.text())), std::string::npos)
                << question.text();
        }
    }
}

TEST_F(WindowReprint, WrongTextsAreRefusedAndWriteNothing) {
    std::string wrong_check = sheet_qr_text(record);
    wrong_check[8] = wrong_check[8] == 'A' ? 'B' : 'A';
    struct Case {
        std::string typed;
        std::string says;
    };
    const std::vector<Case> cases{
        {wrong_check, "二维码的文字有误：编号“"},
        {record.code, "成绩册里没有编号 " + record.code + " 的练习题"},
        {record.code.substr(0, 8), "有误：请检查是否抄错了字符"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs.messages.clear();
        reprint(c.typed);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].kind, MessageKind::error);
        EXPECT_NE(dialogs.messages[0].text.find(c.says), std::string::npos)
            << dialogs.messages[0].text;
        EXPECT_TRUE(written().empty());
    }
}

}  // namespace
}  // namespace mathpractice::testing

#endif
