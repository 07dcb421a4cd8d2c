// 使用说明: the full guide found beside the program, with every picture it shows, and the short
// page built into the program when there is no guide.

#include "app/help_dialog.hpp"
#include "app/resource_directory.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFormat>

#include <filesystem>
#include <string>
#include <vector>

namespace mathpractice::testing {
namespace {

namespace fs = std::filesystem;

// Copies the guide of the source tree and its pictures into `folder`/guide, as the build and the
// installation lay them out.
void lay_out_guide(const fs::path& folder) {
    const fs::path docs = fs::path(MP_SOURCE_ROOT) / "docs";
    fs::create_directories(folder / "guide" / "images");
    fs::copy_file(docs / fs::path(u8"使用说明.md"), folder / "guide" / fs::path(u8"使用说明.md"));
    for (const auto& entry : fs::directory_iterator(docs / "images")) {
        if (entry.path().extension() == ".png") {
            fs::copy_file(entry.path(), folder / "guide" / "images" / entry.path().filename());
        }
    }
}

// Every picture of the page is found, and drawn no wider than the dialog's column.
void expect_every_picture_shown(QTextBrowser& page) {
    QTextDocument& document = *page.document();
    const std::vector<QString> pictures = guide_pictures(document);
    EXPECT_GE(pictures.size(), 10u) << "a picture for each task";
    int wide = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto part = block.begin(); !part.atEnd(); ++part) {
            const QTextImageFormat image = part.fragment().charFormat().toImageFormat();
            if (!image.isValid()) continue;
            const QImage picture = guide_picture(document, image.name());
            EXPECT_FALSE(picture.isNull()) << image.name().toStdString();
            if (picture.width() > 700) ++wide;
            const qreal drawn = image.width() > 0 ? image.width() : picture.width();
            EXPECT_LE(drawn, 700) << image.name().toStdString();
        }
    }
    EXPECT_GT(wide, 0) << "the window's pictures are wider than the column";
}

TEST(UserGuideTest, TheGuideBesideTheBuiltProgramOpensWithItsPictures) {
    // The build copies the guide next to the programs, where the test program is too.
    const std::optional<fs::path> guide =
        find_user_guide({path_from_qstring(QCoreApplication::applicationDirPath())});
    ASSERT_TRUE(guide.has_value());
    QTextBrowser page;
    load_user_guide(page, guide);
    const std::string text = page.toPlainText().toStdString();
    for (const char* topic :
         {"第一次使用", "选择预设", "竖式", "分数和小数", "全班生成", "打印", "批改", "常见问题"}) {
        EXPECT_NE(text.find(topic), std::string::npos) << topic;
    }
    expect_every_picture_shown(page);
}

TEST(UserGuideTest, AGuideInAFolderOfChineseNameFindsItsPictures) {
    TempFolder folder;
    const fs::path program = folder.path() / fs::path(u8"数学练习");
    lay_out_guide(program);
    const std::optional<fs::path> guide =
        find_user_guide({folder.path() / "nothing-here", program});
    ASSERT_TRUE(guide.has_value());
    EXPECT_EQ(*guide, program / "guide" / fs::path(u8"使用说明.md"));
    QTextBrowser page;
    load_user_guide(page, guide);
    expect_every_picture_shown(page);
}

TEST(UserGuideTest, WithoutTheGuideTheBuiltInPageShows) {
    TempFolder folder;
    const std::optional<fs::path> guide = find_user_guide({folder.path()});
    EXPECT_FALSE(guide.has_value());
    QTextBrowser page;
    load_user_guide(page, guide);
    const std::string text = page.toPlainText().toStdString();
    EXPECT_NE(text.find("年级预设"), std::string::npos) << text;
}

}  // namespace
}  // namespace mathpractice::testing
