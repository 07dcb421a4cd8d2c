// Faults on export, one table of them: a full disk, read-only folders, files and file systems,
// a folder at the target, folders that vanish while the dialog is open, hard links; then
// symbolic links and unusual names, which must work. In every case the old file keeps its
// content or the new one is whole, and no temporary file is left behind.

#include "tests/reliability/child_process.hpp"
#include "tests/reliability/export_support.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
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
using ::testing::Not;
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

class ExportFaults : public ::testing::Test {
  protected:
    fs::path at(const std::string& relative) const {
        return scratch.path() / path_from_utf8(relative);
    }

    TempFolder scratch;
};

// --- Every fault: one table -------------------------------------------------------------

#ifndef _WIN32
constexpr uid_t nobody = 65534;

// Root may write anywhere, whatever the permission bits; as root the child therefore gives up
// its privileges before it exports, as an ordinary user would.
std::string become_nobody() {
    if (::geteuid() != 0) return "";
    if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) {
        return "skip: cannot give up root";
    }
    return "";
}

// A write past the limit fails with EFBIG, partway through the document.
std::string limit_file_size() {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit file_size{4096, 4096};
    return ::setrlimit(RLIMIT_FSIZE, &file_size) == 0 ? "" : "skip: setrlimit failed";
}

void remove_write_permission(const fs::path& folder) {
    fs::permissions(folder,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}
#endif

#ifdef __linux__
// Mounts in a private mount namespace of the child, so nothing outside it sees them. Needs the
// right to mount (root in most containers); skipped otherwise.
void private_mounts() {
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        throw std::runtime_error("skip: no right to mount here");
    }
}
#endif

struct FaultCase {
    const char* label;
    // Cases that change what only a process can (its user, its limits, its mounts) run in a
    // child process.
    bool in_child;
    // Makes the scene in the case's folder and returns the chosen path; throws
    // std::runtime_error("skip: why") where the scene cannot be made.
    std::function<fs::path(const fs::path& folder)> prepare;
    // Runs after prepare, in the child: returns "" or "skip: why".
    std::string (*then)();
    // The phrase of the description that names the cause.
    std::string phrase;
    std::function<void(const fs::path& target)> while_dialog_open = {};
    int columns = 4;
};

fs::path with_old_file(const fs::path& target) {
    write_bytes(target, old_content);
    return target;
}

std::vector<FaultCase> fault_cases() {
    std::vector<FaultCase> cases = {
        {"missing folder", false, [](const fs::path& f) { return f / "缺少" / "a.pdf"; }, nullptr,
         "文件夹“"},
        {"folder at the target", false,
         [](const fs::path& f) {
             fs::create_directory(f / "数学练习题.pdf");
             write_bytes(f / "数学练习题.pdf" / "keep.txt", old_content);
             return f / "数学练习题.pdf";
         },
         nullptr, "是一个文件夹"},
        {"document cannot be made",
         false,
         [](const fs::path& f) { return with_old_file(f / "old.pdf"); },
         nullptr,
         "列数至少为 1",
         {},
         0},
        {"folder vanishes while the dialog is open", false,
         [](const fs::path& f) {
             fs::create_directory(f / "作业 homework");
             return f / "作业 homework" / "数学练习题.pdf";
         },
         nullptr, "不存在", [](const fs::path& target) { fs::remove_all(target.parent_path()); }},
        {"folder replaced by a file while the dialog is open", false,
         [](const fs::path& f) {
             fs::create_directory(f / "作业");
             return f / "作业" / "数学练习题.pdf";
         },
         nullptr, "不是文件夹",
         [](const fs::path& target) {
             fs::remove_all(target.parent_path());
             write_bytes(target.parent_path(), old_content);
         }},
        {"dangling link as the folder", false,
         [](const fs::path& f) {
             // Windows lets only privileged users make symbolic links (and Wine none).
             std::error_code error;
             fs::create_symlink("nowhere", f / "linked", error);
             if (error) throw std::runtime_error("skip: no symbolic link: " + error.message());
             return f / "linked" / "a.pdf";
         },
         nullptr, "指向不存在位置的符号链接"},
        {"read-only file", false,
         [](const fs::path& f) {
             const fs::path target = with_old_file(f / "只读.pdf");
             fs::permissions(
                 target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
             return target;
         },
         nullptr, "是只读文件"},
        {"hard-linked file", false,
         [](const fs::path& f) {
             const fs::path target = with_old_file(f / "a.pdf");
             fs::create_hard_link(target, f / "other name.pdf");
             return target;
         },
         nullptr, "硬链接"},
    };
#ifndef _WIN32
    cases.push_back({"folder without write permission", true,
                     [](const fs::path& f) {
                         fs::create_directory(f / "只读 folder");
                         const fs::path target = with_old_file(f / "只读 folder" / "a.pdf");
                         // Only the folder stands in the way: the file itself is writable.
                         fs::permissions(target, fs::perms::others_write | fs::perms::group_write,
                                         fs::perm_options::add);
                         remove_write_permission(f / "只读 folder");
                         return target;
                     },
                     become_nobody, "没有权限"});
    cases.push_back({"file of another user, not writable for us", true,
                     [](const fs::path& f) {
                         const fs::path target = with_old_file(f / "theirs.pdf");
                         fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write |
                                                     fs::perms::group_read |
                                                     fs::perms::others_read);
                         return target;
                     },
                     become_nobody, "没有改写"});
    cases.push_back({"full disk (a file-size limit)", true,
                     [](const fs::path& f) { return with_old_file(f / "数学练习题.pdf"); },
                     limit_file_size, "文件过大"});
#endif
#ifdef __linux__
    cases.push_back({"no space left on the device", true,
                     [](const fs::path& f) {
                         private_mounts();
                         fs::create_directory(f / "small disk");
                         if (::mount("tmpfs", (f / "small disk").c_str(), "tmpfs", 0, "size=8k") !=
                             0) {
                             throw std::runtime_error("skip: no tmpfs");
                         }
                         return with_old_file(f / "small disk" / "练习题.pdf");
                     },
                     nullptr, "磁盘空间不足"});
    cases.push_back({"read-only file system", true,
                     [](const fs::path& f) {
                         private_mounts();
                         const fs::path folder = f / "mounted";
                         fs::create_directory(folder);
                         const fs::path target = with_old_file(folder / "答案 card.pdf");
                         if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) !=
                                 0 ||
                             ::mount(nullptr, folder.c_str(), nullptr,
                                     MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
                             throw std::runtime_error("skip: no bind mount");
                         }
                         return target;
                     },
                     nullptr, "文件系统为只读"});
#endif
    return cases;
}

// The export of one case and what it left: the message, then whether an old file at the target
// kept its content, then the names in the target's folder.
std::string run_case(const FaultCase& c, DocumentKind kind, const fs::path& folder) {
    const fs::path target = c.prepare(folder);
    const bool had_file = fs::is_regular_file(target);
    if (c.then != nullptr) {
        if (std::string refused = c.then(); !refused.empty()) return refused;
    }
    const std::string message = describe(export_to(
        target, kind,
        [&] {
            if (c.while_dialog_open) c.while_dialog_open(target);
        },
        c.columns));
    std::string state =
        message + "\n" + (!had_file || read_bytes(target) == old_content ? "kept" : "lost");
    for (const std::string& name : folder_entries(target.parent_path())) state += "\n" + name;
    return state;
}

// In every case: a failure message naming the cause, no old file changed, no temporary file
// left, nothing created.
TEST_F(ExportFaults, EveryFaultNamesItsCauseAndLosesNothing) {
    for (const FaultCase& c : fault_cases()) {
        for (const DocumentKind kind : {DocumentKind::worksheet, DocumentKind::answer_sheet}) {
            SCOPED_TRACE(std::string(c.label) +
                         (kind == DocumentKind::worksheet ? " (worksheet)" : " (answer card)"));
            TempFolder local;
            std::string report;
            if (!c.in_child) {
                try {
                    report = run_case(c, kind, local.path());
                } catch (const std::runtime_error& error) {
                    if (!std::string_view(error.what()).starts_with("skip: ")) throw;
                    std::cout << "[ skipped ] " << c.label << ": " << error.what() << '\n';
                    continue;
                }
            } else {
                const ChildResult child = run_in_child([&]() -> std::string {
                    try {
                        return run_case(c, kind, local.path());
                    } catch (const std::runtime_error& error) {
                        return error.what();
                    }
                });
                if (!child.supported || child.report.starts_with("skip: ")) {
                    std::cout << "[ skipped ] " << c.label << ": " << child.report << '\n';
                    continue;
                }
                ASSERT_TRUE(child.exited) << "signal " << child.signal << ": " << child.report;
                report = child.report;
            }
            const std::string message = report.substr(0, report.find("\nkept"));
            EXPECT_THAT(message, StartsWith(expected_failure(kind))) << report;
            EXPECT_THAT(message, HasSubstr(c.phrase)) << report;
            EXPECT_THAT(report, HasSubstr("\nkept")) << "an old file lost its content";
            EXPECT_THAT(report, Not(HasSubstr(".mp-"))) << "a temporary file was left";
        }
    }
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
        TempFolder local;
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
            TempFolder local;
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
