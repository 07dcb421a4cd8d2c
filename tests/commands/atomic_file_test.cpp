#include "commands/export_command.hpp"

#include "temp_folder.hpp"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#endif

namespace mathpractice {
namespace {

using testing::entries;
using testing::read_text;
using testing::TempFolder;
using testing::write_text;
namespace fs = std::filesystem;

const std::string new_bytes = std::string("%PDF-new\0\r\n\xFF", 13) + "tail";

TEST(WriteFileAtomically, ReplacesTheWholeContentAndLeavesNothingElse) {
    TempFolder folder;
    const fs::path target = folder / "sheet.pdf";
    write_text(target, std::string(10000, 'o'));  // longer than the new content
    write_file_atomically(target, new_bytes);
    EXPECT_EQ(read_text(target), new_bytes);
    EXPECT_EQ(entries(folder.path()), (std::set<std::string>{"sheet.pdf"}));

    const fs::path fresh = folder / "数学练习题_20250101_093005.pdf";
    write_file_atomically(fresh, "");
    EXPECT_TRUE(fs::is_regular_file(fresh));
    EXPECT_EQ(fs::file_size(fresh), 0u);
}

#ifndef _WIN32
TEST(WriteFileAtomically, WritesThroughASymbolicLinkAndKeepsTheLink) {
    TempFolder folder;
    fs::create_directory(folder / "real");
    write_text(folder / "real" / "a.pdf", "old");
    fs::create_symlink("real/a.pdf", folder / "link.pdf");
    fs::create_symlink("real/new.pdf", folder / "dangling.pdf");

    write_file_atomically(folder / "link.pdf", new_bytes);
    write_file_atomically(folder / "dangling.pdf", "fresh");

    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "link.pdf")));
    EXPECT_EQ(read_text(folder / "real" / "a.pdf"), new_bytes);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "dangling.pdf")));
    EXPECT_EQ(read_text(folder / "real" / "new.pdf"), "fresh");
    EXPECT_EQ(entries(folder / "real"), (std::set<std::string>{"a.pdf", "new.pdf"}));
    EXPECT_EQ(entries(folder.path()), (std::set<std::string>{"dangling.pdf", "link.pdf", "real"}));
}

TEST(WriteFileAtomically, KeepsAReplacedFilesAccessRights) {
    TempFolder folder;
    const fs::path target = folder / "a.pdf";
    write_text(target, "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    write_file_atomically(target, new_bytes);
    EXPECT_EQ(fs::status(target).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A write that fails halfway (here: beyond the process's file-size limit) leaves the old file
// as it was and no temporary file.
TEST(WriteFileAtomically, FailureHalfwayKeepsTheOldFile) {
    TempFolder folder;
    const fs::path target = folder / "a.pdf";
    write_text(target, "old content");

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string message;
    try {
        write_file_atomically(target, std::string(100000, 'x'));
    } catch (const ExportError& error) {
        message = error.what();
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old_handler);

    EXPECT_NE(message.find(target.string()), std::string::npos) << message;
    EXPECT_EQ(read_text(target), "old content");
    EXPECT_EQ(entries(folder.path()), (std::set<std::string>{"a.pdf"}));
}
#endif

}  // namespace
}  // namespace mathpractice
