// The window icon: looked up by four names in the resource directory, in order.

#include "app/window_icon.hpp"
#include "app/resource_directory.hpp"
#include "app_fixture.hpp"
#include "documents/utf8_path.hpp"

#include <QImage>
#include <QImageWriter>
#include <QMainWindow>

#include <filesystem>
#include <fstream>
#include <string>

namespace mathpractice::testing {
namespace {

namespace fs = std::filesystem;

using IconTest = AppTest;

// A real two-size Windows icon file.
void write_icon(const fs::path& path) {
    // The format name is given outright, so the ICO encoder is used no matter what the path's
    // extension says.
    QImageWriter writer(path_to_qstring(path), "ico");
    QImage small(16, 16, QImage::Format_ARGB32);
    small.fill(Qt::blue);
    // A failed ASSERT leaves just this helper, because gtest returns from the enclosing function.
    // The calling test runs on, already marked as failed.
    ASSERT_TRUE(writer.write(small)) << writer.errorString().toStdString();
}

// The fixed part of the failure line. What follows it is a description whose wording the tests
// leave open.
const std::string icon_failure = "⚠ 图标设置失败（不影响程序运行）: ";

TEST_F(IconTest, ResourceDirectoryOfABuildRunFromTheTreeIsTheWorkingDirectory) {
    const MathPracticeApp& window = app();
    EXPECT_EQ(fs::path(window._get_resource_path("icon.ico")), fs::current_path() / "icon.ico");
    EXPECT_TRUE(fs::path(window._get_resource_path("icon.ico")).is_absolute());
}

TEST(ResourceDirectoryTest, InstalledDataFolderSitsBesideTheProgramsFolder) {
#ifdef _WIN32
    // Here the argument is taken as the program folder itself, and share is appended straight to
    // it.
    EXPECT_EQ(installed_data_directory("C:/mp"), fs::path("C:/mp/share/math-practice"));
#else
    // Here the argument is the bin folder, so share is its sibling: /opt/mp/bin gives
    // /opt/mp/share/math-practice.
    EXPECT_EQ(installed_data_directory("/opt/mp/bin"), fs::path("/opt/mp/share/math-practice"));
#endif
}

TEST_F(IconTest, NoIconFilePrintsThreeLinesAndKeepsTheDefaultIcon) {
    make_app();
    const auto lines = console_lines(console);
    // A lower bound, since construction may print more after these lines. As an ASSERT it also
    // keeps the indexing below within range.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "⚠ 未找到图标文件，跳过图标设置（不影响程序运行）");
    EXPECT_EQ(lines[1], "  支持的图标文件名: icon.ico, app.ico, logo.ico, favicon.ico");
    EXPECT_EQ(lines[2], "  请将图标文件放在程序根目录下");
    EXPECT_TRUE(root.windowIcon().isNull());
}

TEST_F(IconTest, LastNameIsUsedWhenOnlyItIsPresent) {
    // The file must exist before make_app, because the lookup happens while the window is built.
    // This is the last of the four names, so finding it means three missing ones were passed over.
    write_icon(folder.path() / "favicon.ico");
    make_app();
    const auto lines = console_lines(console);
    ASSERT_FALSE(lines.empty());
    // The icon line comes first: the document builder's font search prints after it.
    EXPECT_EQ(lines[0], "✓ 图标加载成功: " + path_to_utf8(fs::current_path() / "favicon.ico"));
    EXPECT_GT(lines.size(), 1u);
    EXPECT_FALSE(root.windowIcon().isNull());
    EXPECT_FALSE(root.windowIcon().availableSizes().isEmpty());
}

TEST_F(IconTest, EarlierNameWinsOverLaterOnes) {
    // Written in the reverse of the lookup order, so that creation order cannot explain why
    // app.ico wins.
    write_icon(folder.path() / "logo.ico");
    write_icon(folder.path() / "app.ico");
    make_app();
    const auto lines = console_lines(console);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "✓ 图标加载成功: " + path_to_utf8(fs::current_path() / "app.ico"));
}

TEST(ShippedIconTest, LoadsWithEverySizeOfTheFile) {
    const fs::path shipped = fs::path(MP_SOURCE_ROOT) / "resources" / "icon.ico";
    if (!fs::exists(shipped)) {
        GTEST_SKIP() << "resources/icon.ico is not there yet";
    }
    // Calls the loader directly, without a window, so a size missing here comes from the file or
    // its decoding and not from the search.
    const QList<QSize> sizes = load_icon_file(shipped).availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    EXPECT_TRUE(sizes.contains(QSize(256, 256)));
}

TEST_F(IconTest, UnreadableIconStopsTheSearchWithTheFailureLine) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*prepare)(const fs::path& where);
    };
    const Case cases[] = {
        {"a folder named icon.ico",
         [](const fs::path& where) { fs::create_directory(where / "icon.ico"); }},
        {"a text file named icon.ico",
         [](const fs::path& where) { std::ofstream(where / "icon.ico") << "not an icon"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder resources;
        // Declared after the folder, so it is destroyed first and has let go of the directory by
        // the time the folder goes.
        const WorkingDirectory inside(resources.path());
        c.prepare(resources.path());
        write_icon(resources.path() / "favicon.ico");  // present, but never reached

        QMainWindow window;
        std::ostringstream output;
        ScriptedDialogs answers;
        // The stream and the dialogs are handed over by reference or address, so they are declared
        // earlier and outlive the window.
        const MathPracticeApp built(window,
                                    {.console = output, .dialogs = &answers, .clock = clock});

        const auto lines = console_lines(output);
        ASSERT_FALSE(lines.empty());
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // the line begins with the prefix.
        EXPECT_EQ(lines[0].rfind(icon_failure, 0), 0u) << lines[0];
        EXPECT_GT(lines[0].size(), icon_failure.size()) << "the line carries a description";
        // The whole output is searched, not just the first line. A mention of the valid later file
        // would show that the search went on after the broken one.
        EXPECT_EQ(output.str().find("favicon.ico"), std::string::npos);
        EXPECT_TRUE(window.windowIcon().isNull());
    }
}

}  // namespace
}  // namespace mathpractice::testing
