// Paths naming one file: spellings, links, hard links and, on case-blind file systems, names
// that differ only in case or in Unicode normalisation.

#include "commands/same_file.hpp"
#include "documents/utf8_path.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace mathpractice {
namespace {

namespace fs = std::filesystem;
using mathpractice::testing::entries;
using mathpractice::testing::TempFolder;
using mathpractice::testing::write_text;

NameCase blind(const fs::path&) { return NameCase::blind; }
NameCase sensitive(const fs::path&) { return NameCase::sensitive; }

TEST(FoldedName, FoldsCaseAndNormalises) {
    EXPECT_EQ(folded_name("Sheet.PDF"), folded_name("sheet.pdf"));
    EXPECT_EQ(folded_name("Straße.pdf"), folded_name("STRASSE.PDF"));
    EXPECT_EQ(folded_name("caf\u00E9.pdf"), folded_name("cafe\u0301.pdf"));  // NFC
    EXPECT_EQ(folded_name("练习题.pdf"), "练习题.pdf");
    EXPECT_NE(folded_name("a.pdf"), folded_name("b.pdf"));
    EXPECT_EQ(folded_name("\xFF.pdf"), "\xFF.pdf");  // not UTF-8: kept as it is
}

// Files not yet written, named under a file system that a fake probe describes.
TEST(SameFile, NamesOfNewFilesCompareAsTheFolderDoes) {
    TempFolder folder;
    fs::create_directory(folder / "sub");
    struct Case {
        std::string first;
        std::string second;
        bool same_when_blind;
        bool same_when_sensitive;
    };
    const std::vector<Case> cases = {
        {"Sheet.pdf", "sheet.pdf", true, false},
        {"练习题.PDF", "练习题.pdf", true, false},
        {"caf\u00E9.pdf", "cafe\u0301.pdf", true, false},
        {"x.pdf", "sub/../x.pdf", true, true},
        {"x.pdf", "y.pdf", false, false},
        {"x.pdf", "sub/x.pdf", false, false},
        {"sub/A.pdf", "SUB/a.pdf", true, false},  // the folder exists in one spelling only
    };
    for (const Case& c : cases) {
        const fs::path first = folder / c.first;
        const fs::path second = folder / c.second;
        SameFile when_blind(blind);
        SameFile when_sensitive(sensitive);
        // A case-blind folder named in the other case exists only when the fake says so.
        if (c.second.starts_with("SUB/") && !fs::exists(second.parent_path())) {
            EXPECT_FALSE(when_blind(first, second)) << c.first << " " << c.second;
            continue;
        }
        EXPECT_EQ(when_blind(first, second), c.same_when_blind) << c.first << " " << c.second;
        EXPECT_EQ(when_sensitive(first, second), c.same_when_sensitive)
            << c.first << " " << c.second;
    }
}

TEST(SameFile, ExistingFilesCompareByIdentity) {
    TempFolder folder;
    write_text(folder / "a.pdf", "a");
    write_text(folder / "b.pdf", "b");
    fs::create_hard_link(folder / "a.pdf", folder / "link.pdf");
    SameFile same(blind);
    EXPECT_TRUE(same(folder / "a.pdf", folder / "link.pdf"));
    EXPECT_FALSE(same(folder / "a.pdf", folder / "b.pdf"));
#ifndef _WIN32
    // On a case-sensitive disk "A.pdf" is another, missing file, whatever the fake says.
    if (!fs::exists(folder / "A.pdf")) {
        EXPECT_TRUE(SameFile(blind)(folder / "a.pdf", folder / "A.pdf"));
        EXPECT_FALSE(SameFile(sensitive)(folder / "a.pdf", folder / "A.pdf"));
    }
#endif
}

TEST(SameFile, EachFolderIsProbedOnce) {
    TempFolder folder;
    fs::create_directory(folder / "sub");
    std::vector<fs::path> probed;
    SameFile same([&probed](const fs::path& where) {
        probed.push_back(where);
        return NameCase::blind;
    });
    EXPECT_TRUE(same(folder / "A.pdf", folder / "a.pdf"));
    EXPECT_TRUE(same(folder / "B.pdf", folder / "b.pdf"));
    EXPECT_TRUE(same(folder / "sub" / "B.pdf", folder / "sub" / "b.pdf"));
    ASSERT_EQ(probed.size(), 2u);
    EXPECT_NE(probed[0], probed[1]);
}

TEST(ProbeNameCase, LeavesNothingBehindAndFallsBackWhereNothingCanBeMade) {
    TempFolder folder;
    const NameCase found = probe_name_case(folder.path());
    EXPECT_TRUE(entries(folder.path()).empty());
    EXPECT_EQ(probe_name_case(folder / "missing"), platform_name_case());
    EXPECT_FALSE(fs::exists(folder / "missing"));
    // The probe agrees with what the folder does with a real file.
    write_text(folder / "probe.txt", "");
    EXPECT_EQ(found == NameCase::blind, fs::exists(folder / "PROBE.TXT"));
}

// A real case-blind folder (a FAT or exFAT disk, say) given as MP_CASE_BLIND_FOLDER.
TEST(ProbeNameCase, FindsARealCaseBlindFolder) {
    const char* given = std::getenv("MP_CASE_BLIND_FOLDER");
    if (given == nullptr) {
        GTEST_SKIP() << "set MP_CASE_BLIND_FOLDER to a folder on a case-blind file system";
    }
    const fs::path folder = path_from_utf8(given);
    EXPECT_EQ(probe_name_case(folder), NameCase::blind);
    EXPECT_TRUE(SameFile()(folder / "Sheet.pdf", folder / "sheet.pdf"));
}

}  // namespace
}  // namespace mathpractice
