// The number of names of a file, as the export counts them before replacing one.

#include "commands/link_count.hpp"
#include "documents/utf8_path.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mathpractice {
namespace {

namespace fs = std::filesystem;
using mathpractice::testing::TempFolder;
using mathpractice::testing::write_text;

// Each further name is made as a hard link to the same file, and the first name counts too: two
// other names give 3.
TEST(LinkCount, CountsEveryNameOfTheFile) {
    struct Case {
        const char* what;
        std::vector<std::string> other_names;
        std::uintmax_t expected;
    };
    const std::vector<Case> cases{
        {"a file of one name", {}, 1},
        {"a second name", {"第二个名字.pdf"}, 2},
        {"three names, one in a folder", {"b.pdf", "文件夹/c.pdf"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so that names from an earlier case cannot collide.
        TempFolder folder;
        const fs::path file = folder.path() / path_from_utf8("练习题.pdf");
        write_text(file, "%PDF-");
        for (const std::string& name : c.other_names) {
            const fs::path other = folder.path() / path_from_utf8(name);
            // For a plain name the parent is the folder itself, which is left as it is; for
            // "文件夹/c.pdf" the subfolder must exist before the link can be made in it.
            fs::create_directories(other.parent_path());
            fs::create_hard_link(file, other);
        }
        EXPECT_EQ(link_count(file), c.expected);
    }
}

TEST(LinkCount, AMissingFileCountsNoName) {
    TempFolder folder;
    // No file gives 0 instead of an exception, which keeps it apart from the 1 of a file with a
    // single name.
    EXPECT_EQ(link_count(folder.path() / path_from_utf8("缺少.pdf")), 0u);
}

}  // namespace
}  // namespace mathpractice
