// Faults on export: a full disk, a read-only folder, a folder at the target, a folder that
// vanishes while the dialog is open, symbolic links and unusual names. In every case the old
// file keeps its content or the new one is whole, and no temporary file is left behind.

#include "tests/reliability/child_process.hpp"
#include "tests/reliability/export_support.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#ifdef __linux__
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#endif
#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace mathpractice::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

const std::string old_content = "the old worksheet, which must survive";
constexpr const char* worksheet_failure = "error|错误|下载练习题失败：";
constexpr const char* answer_failure = "error|错误|下载答案卡失败：";

const char* expected_failure(DocumentKind kind) {
    return kind == DocumentKind::worksheet ? worksheet_failure : answer_failure;
}

std::string success(DocumentKind kind, const fs::path& path) {
    return std::string("information|成功|") +
           (kind == DocumentKind::worksheet ? "练习题PDF已保存到：\n" : "答案卡PDF已保存到：\n") +
           path_to_utf8(path);
}

std::size_t worksheet_size() {
    return shared_pdf_generator()
        .generate_worksheet(sample_questions(), "测试学生", "三年级（2）班")
        .size();
}

class ExportFaults : public ::testing::Test {
  protected:
    fs::path at(const std::string& relative) const {
        return scratch.path() / path_from_utf8(relative);
    }

    ScratchFolder scratch;
};

// --- A full disk ---------------------------------------------------------------------------

#ifndef _WIN32
// The limit lies below the document's size, so the write of the new file stops partway.
std::string export_under_file_size_limit(const fs::path& target, rlim_t limit) {
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
    const rlimit file_size{limit, limit};
    if (::setrlimit(RLIMIT_FSIZE, &file_size) != 0) {
        return "skip: setrlimit failed";
    }
    return describe(export_to(target, DocumentKind::worksheet));
}
#endif

TEST_F(ExportFaults, FullDiskKeepsTheOldFileAndLeavesNoTemporary) {
#ifdef _WIN32
    GTEST_SKIP() << "file-size limits need POSIX processes";
#else
    constexpr rlim_t limit = 4096;
    ASSERT_GT(worksheet_size(), limit) << "the document must be larger than the limit";
    for (const bool old_file : {true, false}) {
        SCOPED_TRACE(old_file ? "replacing a file" : "a new file");
        ScratchFolder local;
        const fs::path target = local.path() / "数学练习题.pdf";
        if (old_file) {
            write_bytes(target, old_content);
        }
        const ChildResult child =
            run_in_child([&] { return export_under_file_size_limit(target, limit); });
        ASSERT_TRUE(child.exited) << "signal " << child.signal << ": " << child.report;
        EXPECT_THAT(child.report, StartsWith(worksheet_failure));
        if (old_file) {
            EXPECT_EQ(read_bytes(target), old_content);
            EXPECT_THAT(folder_entries(local.path()), ElementsAre("数学练习题.pdf"));
        } else {
            EXPECT_THAT(folder_entries(local.path()), IsEmpty());
        }
    }
#endif
}

// A real "no space left on device" from a tiny tmpfs, mounted in a private mount namespace of
// the child so nothing outside it sees the mount. Needs the right to mount (root in most
// containers); skipped otherwise.
TEST_F(ExportFaults, NoSpaceLeftOnDeviceKeepsTheOldFile) {
#ifndef __linux__
    GTEST_SKIP() << "mount namespaces are a Linux facility";
#else
    ASSERT_GT(worksheet_size(), 4096u);
    const fs::path disk = at("small disk");
    fs::create_directory(disk);
    const ChildResult child = run_in_child([&]() -> std::string {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=8k") != 0) {
            return "skip: no right to mount a tmpfs here";
        }
        const fs::path target = disk / "练习题.pdf";
        write_bytes(target, old_content);
        const std::string message = describe(export_to(target, DocumentKind::answer_sheet));
        std::string state = message + "\n" + (read_bytes(target) == old_content ? "kept" : "lost");
        for (const std::string& name : folder_entries(disk)) {
            state += "\n" + name;
        }
        return state;
    });
    if (child.report.rfind("skip: ", 0) == 0) {
        GTEST_SKIP() << child.report;
    }
    ASSERT_TRUE(child.exited) << "signal " << child.signal << ": " << child.report;
    EXPECT_THAT(child.report, StartsWith(answer_failure));
    EXPECT_THAT(child.report, HasSubstr("\nkept\n练习题.pdf"));
    EXPECT_EQ(child.report.substr(child.report.rfind('\n') + 1), "练习题.pdf")
        << "a temporary file was left behind: " << child.report;
#endif
}

// --- A read-only folder --------------------------------------------------------------------

// Root may write anywhere, whatever the permission bits; as root the child therefore gives up
// its privileges (becomes "nobody") before it exports, as an ordinary user would.
TEST_F(ExportFaults, FolderWithoutWritePermissionKeepsTheOldFile) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX permission bits";
#else
    const fs::path folder = at("只读 folder");
    fs::create_directory(folder);
    const fs::path target = folder / "数学练习题.pdf";
    write_bytes(target, old_content);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    const ChildResult child = run_in_child([&]() -> std::string {
        if (::geteuid() == 0) {
            constexpr uid_t nobody = 65534;
            if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) {
                return "skip: cannot give up root";
            }
        }
        return describe(export_to(target, DocumentKind::worksheet));
    });
    if (child.report.rfind("skip: ", 0) == 0) {
        GTEST_SKIP() << child.report;
    }
    ASSERT_TRUE(child.exited) << "signal " << child.signal << ": " << child.report;
    EXPECT_THAT(child.report, StartsWith(worksheet_failure));
    EXPECT_THAT(child.report, HasSubstr("只读 folder")) << "the message should say where";
    EXPECT_EQ(read_bytes(target), old_content);
    EXPECT_THAT(folder_entries(folder), ElementsAre("数学练习题.pdf"));
#endif
}

// A read-only file system, which no user may write: the folder bind-mounted read-only in a
// private mount namespace of the child. Skipped where mounting is not allowed.
TEST_F(ExportFaults, ReadOnlyFileSystemKeepsTheOldFile) {
#ifndef __linux__
    GTEST_SKIP() << "mount namespaces are a Linux facility";
#else
    const fs::path folder = at("mounted");
    fs::create_directory(folder);
    const fs::path target = folder / "答案 card.pdf";
    write_bytes(target, old_content);
    const ChildResult child = run_in_child([&]() -> std::string {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) !=
                0) {
            return "skip: no right to mount here";
        }
        return describe(export_to(target, DocumentKind::answer_sheet));
    });
    if (child.report.rfind("skip: ", 0) == 0) {
        GTEST_SKIP() << child.report;
    }
    ASSERT_TRUE(child.exited) << "signal " << child.signal << ": " << child.report;
    EXPECT_THAT(child.report, StartsWith(answer_failure));
    EXPECT_EQ(read_bytes(target), old_content);
    EXPECT_THAT(folder_entries(folder), ElementsAre("答案 card.pdf"));
#endif
}

// --- The target is not a place for a file -------------------------------------------------

TEST_F(ExportFaults, FolderAtTheTargetIsLeftAlone) {
    const fs::path target = at("数学练习题.pdf");
    fs::create_directory(target);
    write_bytes(target / "keep.txt", old_content);
    for (const DocumentKind kind : {DocumentKind::worksheet, DocumentKind::answer_sheet}) {
        EXPECT_THAT(describe(export_to(target, kind)), StartsWith(expected_failure(kind)));
    }
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(read_bytes(target / "keep.txt"), old_content);
    EXPECT_THAT(folder_entries(target), ElementsAre("keep.txt"));
    EXPECT_THAT(folder_entries(scratch.path()), ElementsAre("数学练习题.pdf"));
}

TEST_F(ExportFaults, FolderThatVanishesWhileTheDialogIsOpen) {
    const fs::path folder = at("作业 homework");
    fs::create_directory(folder);
    const fs::path target = folder / "数学练习题.pdf";
    const std::string message =
        describe(export_to(target, DocumentKind::worksheet, [&] { fs::remove_all(folder); }));
    EXPECT_THAT(message, StartsWith(worksheet_failure));
    EXPECT_FALSE(fs::exists(folder)) << "the export must not create the folder again";
    EXPECT_THAT(folder_entries(scratch.path()), IsEmpty());
}

TEST_F(ExportFaults, FolderReplacedByAFileWhileTheDialogIsOpen) {
    const fs::path folder = at("作业");
    fs::create_directory(folder);
    const std::string message =
        describe(export_to(folder / "数学练习题.pdf", DocumentKind::answer_sheet, [&] {
            fs::remove_all(folder);
            write_bytes(folder, old_content);
        }));
    EXPECT_THAT(message, StartsWith(answer_failure));
    EXPECT_EQ(read_bytes(folder), old_content);
    EXPECT_THAT(folder_entries(scratch.path()), ElementsAre("作业"));
}

// --- Symbolic links are written through ---------------------------------------------------

struct LinkCase {
    const char* label;
    std::vector<std::pair<std::string, std::string>> links;  // link name, link text; in order
    std::string exported;                                    // the name handed to the dialog
    std::string file;                                        // the file that must receive it
    bool file_exists_before;
};

TEST_F(ExportFaults, SymbolicLinksAreWrittenThroughAndStayLinks) {
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links need privileges on Windows";
#else
    const std::vector<LinkCase> cases = {
        {"relative link",
         {{"latest.pdf", "archive/real.pdf"}},
         "latest.pdf",
         "archive/real.pdf",
         true},
        {"absolute link",
         {{"abs.pdf", "{folder}/archive/real.pdf"}},
         "abs.pdf",
         "archive/real.pdf",
         true},
        {"dangling link",
         {{"next.pdf", "archive/下一份.pdf"}},
         "next.pdf",
         "archive/下一份.pdf",
         false},
        {"chain of links",
         {{"one.pdf", "two.pdf"}, {"two.pdf", "archive/real.pdf"}},
         "one.pdf",
         "archive/real.pdf",
         true},
        {"link in a linked folder",
         {{"linked", "archive"}},
         "linked/real.pdf",
         "archive/real.pdf",
         true},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.label);
        ScratchFolder local;
        const auto in = [&](const std::string& name) {
            return local.path() / path_from_utf8(name);
        };
        fs::create_directory(in("archive"));
        if (c.file_exists_before) {
            write_bytes(in(c.file), old_content);
        }
        // "{folder}" stands for the absolute path of this case's folder.
        const auto link_text = [&](std::string text) {
            if (text.rfind("{folder}", 0) == 0) {
                text.replace(0, 8, path_to_utf8(local.path()));
            }
            return text;
        };
        for (const auto& [name, text] : c.links) {
            fs::create_symlink(path_from_utf8(link_text(text)), in(name));
        }
        const std::vector<std::string> top_before = folder_entries(local.path());

        const std::string message = describe(export_to(in(c.exported), DocumentKind::worksheet));

        EXPECT_EQ(message, success(DocumentKind::worksheet, in(c.exported)));
        for (const auto& [name, text] : c.links) {
            EXPECT_TRUE(fs::is_symlink(in(name))) << name << " is no longer a link";
            EXPECT_EQ(path_to_utf8(fs::read_symlink(in(name))), link_text(text));
        }
        EXPECT_EQ(pdf_fault(in(c.file)), "");
        EXPECT_EQ(folder_entries(local.path()), top_before);
        EXPECT_THAT(folder_entries(in("archive")),
                    ElementsAre(path_to_utf8(path_from_utf8(c.file).filename())));
    }
#endif
}

// --- Names with spaces, Chinese and emoji -------------------------------------------------

TEST_F(ExportFaults, NamesWithSpacesChineseAndEmoji) {
    struct NameCase {
        std::string folder;  // "" for the scratch folder itself
        std::string file;
        bool replaces;
    };
    const std::vector<NameCase> cases = {
        {"", "my worksheet.pdf", false},
        {"", "数学 练习题 二班.pdf", true},
        {"", "😀 emoji 🎉.pdf", false},
        {"", " leading and trailing .pdf", true},
        {"文件夹 😀 folder", "三年级（2）班 ✏️.pdf", true},
        {"👨‍👩‍👧 家", "答案\u3000卡.pdf", false},
    };
    for (const NameCase& c : cases) {
        for (const DocumentKind kind : {DocumentKind::worksheet, DocumentKind::answer_sheet}) {
            SCOPED_TRACE(c.folder + "/" + c.file);
            ScratchFolder local;
            const fs::path folder = local.path() / path_from_utf8(c.folder);
            fs::create_directories(folder);
            const fs::path target = folder / path_from_utf8(c.file);
            if (c.replaces) {
                write_bytes(target, old_content);
            }

            EXPECT_EQ(describe(export_to(target, kind)), success(kind, target));
            EXPECT_EQ(pdf_fault(target), "");
            EXPECT_THAT(folder_entries(folder), ElementsAre(c.file));
        }
    }
}

// A file name close to the file system's limit of 255 bytes is a valid name; the temporary
// file beside it must not need a longer one.
TEST_F(ExportFaults, NameNearTheFileSystemLimit) {
    std::string name;
    for (int i = 0; i < 80; ++i) {
        name += "题";
    }
    name += ".pdf";  // 244 bytes
    const fs::path target = at(name);
    write_bytes(target, old_content);  // the name itself is allowed
    EXPECT_EQ(describe(export_to(target, DocumentKind::worksheet)),
              success(DocumentKind::worksheet, target));
    EXPECT_EQ(pdf_fault(target), "");
    EXPECT_THAT(folder_entries(scratch.path()), ElementsAre(name));
}

}  // namespace
}  // namespace mathpractice::testing
