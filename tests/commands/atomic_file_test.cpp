#include "commands/atomic_file.hpp"
#include "commands/failure_text.hpp"
#include "commands/free_names.hpp"
#include "documents/utf8_path.hpp"

#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <barrier>
#include <cerrno>
#include <memory>
#include <thread>
#include <vector>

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

#ifndef _WIN32
// A file system without hard links, as FAT and exFAT: link() refuses with EPERM; with
// `rename_refuses` the kernel's rename without replacing is missing too.
class WithoutHardLinks {
  public:
    explicit WithoutHardLinks(bool rename_refuses) : saved_(detail::free_name_calls()) {
        detail::free_name_calls().link = [](const char*, const char*) {
            errno = EPERM;
            return -1;
        };
        if (rename_refuses) {
            detail::free_name_calls().rename_noreplace = [](const char*, const char*) {
                errno = EINVAL;
                return -1;
            };
        }
    }
    WithoutHardLinks(const WithoutHardLinks&) = delete;
    WithoutHardLinks& operator=(const WithoutHardLinks&) = delete;
    ~WithoutHardLinks() { detail::free_name_calls() = saved_; }

  private:
    detail::FreeNameCalls saved_;
};

// Runs at once committing under one default name where there are no hard links: each claims a
// name of its own in one step, so no file replaces another and every one is kept.
TEST(AtomicFile, WithoutHardLinksWritersAtOnceNeverLoseAFile) {
    constexpr int writers = 16;
    for (const bool rename_refuses : {false, true}) {
        SCOPED_TRACE(rename_refuses ? "placeholder" : "rename without replacing");
        const WithoutHardLinks no_links(rename_refuses);
        TempFolder folder;
        const fs::path target = folder / "数学练习题_20250101_093005.pdf";
        std::vector<std::unique_ptr<AtomicFile>> files;
        for (int i = 0; i < writers; ++i) {
            files.push_back(std::make_unique<AtomicFile>(target, ExistingFile::keep));
            files.back()->write("run " + std::to_string(i));
        }
        std::barrier start(writers);
        std::vector<fs::path> placed(writers);
        std::vector<std::thread> threads;
        for (int i = 0; i < writers; ++i) {
            threads.emplace_back([&, i] {
                start.arrive_and_wait();
                placed[i] = files[i]->commit();
            });
        }
        for (std::thread& thread : threads) thread.join();

        std::set<std::string> contents;
        for (const fs::path& path : placed) contents.insert(read_text(path));
        EXPECT_EQ(contents.size(), std::size_t{writers});
        EXPECT_EQ(entries(folder.path()).size(), std::size_t{writers});
        EXPECT_EQ(read_text(target).substr(0, 4), "run ");
    }
}
#endif

// The names of one run claimed together: the first suffix free for all of them, whichever one
// an earlier run left taken, held by placeholders that go unless a document fills them.
TEST(SharedNameClaim, TheRunsNamesTakeTheFirstSuffixFreeForAll) {
    const std::string sheet = "数学练习题_20250101_093005";
    const std::string card = "数学答案卡_20250101_093005";
    struct Case {
        std::vector<std::string> taken;
        std::string suffix;
    };
    const std::vector<Case> cases = {
        {{}, ""},
        {{sheet + ".pdf"}, "_2"},
        {{card + ".pdf"}, "_2"},
        {{sheet + ".pdf", card + "_2.pdf"}, "_3"},
        {{card + "_2.pdf"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suffix);
        TempFolder folder;
        const fs::path where = folder / "new";  // made by the claim when missing
        if (!c.taken.empty()) fs::create_directory(where);
        for (const std::string& name : c.taken) write_text(where / path_from_utf8(name), "old");
        SharedNameClaim names(
            where, {where / path_from_utf8(sheet + ".pdf"), where / path_from_utf8(card + ".pdf")});
        EXPECT_FALSE(names.path(0));
        AtomicFile first(names.take(0));
        ClaimedName second = names.take(1);
        ASSERT_TRUE(names.path(0) && names.path(1));
        EXPECT_EQ(*names.path(0), where / path_from_utf8(sheet + c.suffix + ".pdf"));
        EXPECT_EQ(*names.path(1), where / path_from_utf8(card + c.suffix + ".pdf"));
        EXPECT_EQ(second.path(), *names.path(1));
        first.write("sheet");
        EXPECT_EQ(first.commit(), *names.path(0));
        EXPECT_EQ(read_text(*names.path(0)), "sheet");
        EXPECT_TRUE(fs::exists(second.path()));  // the placeholder holds the name
        second = ClaimedName();                  // given back unfilled
        EXPECT_FALSE(fs::exists(*names.path(1)));
        for (const std::string& name : c.taken) {
            EXPECT_EQ(read_text(where / path_from_utf8(name)), "old");
        }
    }
}

// Pairs claimed by runs at once share their suffix and never a name.
TEST(SharedNameClaim, PairsClaimedAtOnceNeverShareANameAndKeepTheirSuffix) {
    constexpr int runs = 16;
    TempFolder folder;
    const std::vector<fs::path> wanted = {folder / "数学练习题_20250101_093005.pdf",
                                          folder / "数学答案卡_20250101_093005.pdf"};
    std::barrier start(runs);
    std::vector<std::vector<ClaimedName>> claimed(runs);
    std::vector<std::thread> threads;
    for (int i = 0; i < runs; ++i) {
        threads.emplace_back([&, i] {
            SharedNameClaim names({}, wanted);
            start.arrive_and_wait();
            claimed[i].push_back(names.take(0));
            claimed[i].push_back(names.take(1));
        });
    }
    for (std::thread& thread : threads) thread.join();
    std::set<fs::path> all;
    for (const auto& pair : claimed) {
        const std::string sheet = path_to_utf8(pair[0].path().filename());
        const std::string card = path_to_utf8(pair[1].path().filename());
        EXPECT_EQ(sheet.substr(std::string("数学练习题").size()),
                  card.substr(std::string("数学答案卡").size()));
        all.insert(pair[0].path());
        all.insert(pair[1].path());
    }
    EXPECT_EQ(all.size(), std::size_t{2 * runs});
    claimed.clear();
    EXPECT_TRUE(entries(folder.path()).empty());
}

// A file held open by another program is named as such on Windows, never as a lack of rights;
// the mapping of the system's numbers is checked on every system.
TEST(FailureText, WindowsErrorsOfAFileHeldOpenAreNamedAsSuch) {
    struct Case {
        unsigned long code;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {32, "文件正被其他程序占用"},    // ERROR_SHARING_VIOLATION
        {33, "文件正被其他程序占用"},    // ERROR_LOCK_VIOLATION
        {1224, "文件正被其他程序占用"},  // ERROR_USER_MAPPED_FILE
        {5, "没有权限"},                 // ERROR_ACCESS_DENIED
        {112, "磁盘空间不足"},           // ERROR_DISK_FULL
        {3, "路径不存在"},               // ERROR_PATH_NOT_FOUND
        {206, "路径过长"},               // ERROR_FILENAME_EXCED_RANGE
    };
    for (const Case& c : cases) {
        EXPECT_EQ(windows_error_reason(c.code), c.reason) << c.code;
    }
#ifdef _WIN32
    EXPECT_EQ(system_error_reason({32, std::system_category()}), "文件正被其他程序占用");
#endif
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
