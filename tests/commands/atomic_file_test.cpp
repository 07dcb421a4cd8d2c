#include "commands/atomic_file.hpp"

#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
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

// Under a default name an earlier file is never replaced: the new one takes the next free
// number, and nothing of the target's name is visible before commit().
TEST(AtomicFile, KeepingExistingFilesTakesTheNextFreeName) {
    TempFolder folder;
    const fs::path target = folder / "数学练习题_20250101_093005.pdf";
    write_text(target, "first run");
    write_text(folder / "数学练习题_20250101_093005_2.pdf", "second run");

    AtomicFile file(target, ExistingFile::keep);
    file.write("third ");
    file.write("run");
    EXPECT_EQ(entries(folder.path()).size(), 3u);  // the two old ones and the temporary file
    EXPECT_EQ(file.commit(), folder / "数学练习题_20250101_093005_3.pdf");

    EXPECT_EQ(read_text(target), "first run");
    EXPECT_EQ(read_text(folder / "数学练习题_20250101_093005_2.pdf"), "second run");
    EXPECT_EQ(read_text(folder / "数学练习题_20250101_093005_3.pdf"), "third run");
    EXPECT_EQ(entries(folder.path()).size(), 3u);
}

// Two writers of one default name at once, as two runs in the same second: each claims a name
// of its own in one step, whichever finishes first.
TEST(AtomicFile, TwoWritersOfOneDefaultNameBothKeepTheirFile) {
    TempFolder folder;
    const fs::path target = folder / "数学答案卡_20250101_093005.pdf";
    AtomicFile first(target, ExistingFile::keep);
    AtomicFile second(target, ExistingFile::keep);
    first.write("first");
    second.write("second");
    EXPECT_EQ(second.commit(), target);
    EXPECT_EQ(first.commit(), folder / "数学答案卡_20250101_093005_2.pdf");
    EXPECT_EQ(read_text(target), "second");
    EXPECT_EQ(read_text(folder / "数学答案卡_20250101_093005_2.pdf"), "first");
    EXPECT_EQ(entries(folder.path()).size(), 2u);
}

TEST(AtomicFile, WithoutCommitNothingIsLeft) {
    TempFolder folder;
    write_text(folder / "a.pdf", "old");
    {
        AtomicFile file(folder / "a.pdf", ExistingFile::replace);
        file.write(new_bytes);
    }
    EXPECT_EQ(read_text(folder / "a.pdf"), "old");
    EXPECT_EQ(entries(folder.path()), (std::set<std::string>{"a.pdf"}));
}

#ifndef _WIN32
TEST(AtomicFile, AReplacedFileKeepsItsModeAndOwner) {
    TempFolder folder;
    const fs::path target = folder / "a.pdf";
    write_text(target, "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Run as root, the file of another user must stay that user's.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(target.c_str(), 65534, 65534), 0);
    }

    write_file_atomically(target, new_bytes);

    EXPECT_EQ(read_text(target), new_bytes);
    EXPECT_EQ(fs::status(target).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, root ? 65534u : ::geteuid());
    if (root) {
        EXPECT_EQ(info.st_gid, 65534u);
    }
}
#endif

}  // namespace
}  // namespace mathpractice
