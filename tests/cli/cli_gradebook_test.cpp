// The gradebook from the command line: class sets and sheet files recorded with a code per sheet,
// the same sheets made again from their codes, marks from CSV files and forgetting a pupil.

#include "cli_in_process.hpp"
#include "gradebook/gradebook.hpp"

#include "support/pdftotext.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>

namespace mathpractice::cli {
namespace {

namespace fs = std::filesystem;
using mathpractice::testing::TempFolder;
using mathpractice::testing::write_text;

// Drives the gradebook through the command line: a class set is made and its codes read from the
// JSON, marks are written as CSV and recorded, and sheets are made again or reviewed from what was
// stored. The fixture gives each test a fresh folder with a names file and a sheet file. Runs
// within a test share one gradebook, so their order matters: a code must be recorded before marks
// can name it, and marks before a review can use them. Several tests open the gradebook or compare
// its bytes to see what a run really stored.
std::string bytes_of(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The codes come back in the order of the JSON, which for a class set is the order of the names
// file, so codes[0] is 张三's sheet and codes[2] is 王五's.
std::vector<std::string> codes_in(const std::string& json) {
    std::vector<std::string> codes;
    const std::regex code(R"re("code": "([2-9A-Z]{9})")re");
    for (std::sregex_iterator it(json.begin(), json.end(), code), end; it != end; ++it) {
        codes.push_back((*it)[1]);
    }
    return codes;
}

class CliGradebook : public ::testing::Test {
  protected:
    // The sheet file numbers its questions across sections: 1 to 6 belong to the first, 7 and 8 to
    // the second. The review test relies on this when it picks wrong questions from both.
    CliGradebook() {
        write_text(names, "张三\n李四\n王五\n");
        write_text(sheet,
                   "title = \"口算\"\n\n[[section]]\nheading = \"一、口算\"\nmax = 20\ncount = "
                   "6\n\n[[section]]\nheading = \"二、竖式\"\nops = \"×\"\ndigits = 2\ncount = "
                   "2\nvertical = true\n");
    }
    // Takes the arguments by value, so the caller's list stays without the gradebook option.
    std::vector<std::string> with_gradebook(std::vector<std::string> arguments) const {
        arguments.insert(arguments.end(), {"--gradebook", path_text(gradebook)});
        return arguments;
    }
    static std::string path_text(const fs::path& path) { return path.string(); }
    // A class set of the three pupils into its own folder, its JSON.
    std::string class_set(const std::vector<std::string>& extra) const {
        std::vector<std::string> arguments{"--names",
                                           path_text(names),
                                           "--class",
                                           "三年级二班",
                                           "--json",
                                           "--out",
                                           path_text(folder.path() / "out")};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        const CliResult result = run(with_gradebook(arguments));
        // A fatal ASSERT cannot be used in a function that returns a value, so a failed run is
        // only noted here and callers check the number of codes before they index them.
        EXPECT_EQ(result.status, 0) << result.err;
        return result.out;
    }
    // Overwrites the one marks file, records it for the class and checks the exit status and that
    // the message contains the given text.
    void mark(const std::string& csv, int status, const std::string& says = "") const {
        write_text(marks, csv);
        const CliResult result =
            run(with_gradebook({"--marks", path_text(marks), "--class", "三年级二班"}));
        EXPECT_EQ(result.status, status) << result.err;
        EXPECT_NE(result.err.find(says), std::string::npos) << result.err;
    }

    // Declared first because the paths below are built from it and members are initialised in
    // order of declaration. The constructor body, which writes the files, runs after all of them
    // are set.
    TempFolder folder;
    fs::path gradebook = folder.path() / "gradebook.sqlite";
    fs::path names = folder.path() / "names.txt";
    fs::path sheet = folder.path() / "sheet.toml";
    fs::path marks = folder.path() / "marks.csv";
};

TEST_F(CliGradebook, EachSheetOfAClassSetIsMadeAgainFromItsCode) {
    struct Case {
        const char* what;
        std::vector<std::string> extra;
    };
    const std::vector<Case> cases{
        {"grid, seeded", {"--seed", "5"}},
        {"grid, unseeded", {}},
        {"grid in column form", {"--vertical", "--count", "4"}},
        {"sheet file", {"--sheet", ""}},
    };
    // Each case is copied, since the argument after --sheet is filled in with the fixture's path
    // and the list itself is const.
    for (Case c : cases) {
        SCOPED_TRACE(c.what);
        if (c.extra.size() == 2 && c.extra[0] == "--sheet") c.extra[1] = path_text(sheet);
        const std::string json = class_set(c.extra);
        const std::vector<std::string> codes = codes_in(json);
        ASSERT_EQ(codes.size(), 3u) << json;
        for (const std::string& code : codes) {
            const CliResult again = run(with_gradebook({"--from-code", code, "--json"}));
            ASSERT_EQ(again.status, 0) << again.err;
            // The very object of the class set's array, code and all.
            EXPECT_NE(json.find(again.out.substr(0, again.out.size() - 1)), std::string::npos)
                << again.out;
        }
    }
}

TEST_F(CliGradebook, FromCodeWritesTheDocumentsOfTheSheet) {
    // Takes the second pupil's sheet, so the code has to lead to one sheet out of the set and not
    // simply to the first.
    const std::string code = codes_in(class_set({"--seed", "9"}))[1];
    const fs::path worksheet = folder.path() / "again.pdf";
    const CliResult again =
        run(with_gradebook({"--from-code", code, "--worksheet", path_text(worksheet)}));
    EXPECT_EQ(again.status, 0) << again.err;
    // Only the size is checked, as a sign that a real document was written; the content is left to
    // other tests.
    EXPECT_GT(fs::file_size(worksheet), 1000u);
}

// Every page of a class set's worksheet and card shows the code of its pupil's sheet.
TEST_F(CliGradebook, TheDocumentsShowEachSheetsCode) {
    const std::vector<std::string> codes = codes_in(class_set({"--count", "100"}));
    ASSERT_EQ(codes.size(), 3u);
    std::vector<fs::path> documents(fs::directory_iterator(folder.path() / "out"),
                                    fs::directory_iterator());
    // One worksheet and one card, each holding the pages of all three pupils.
    ASSERT_EQ(documents.size(), 2u);
    // Read back by poppler's pdftotext, which a Windows machine does not have.
    if (std::system("pdftotext -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext missing";
    for (const fs::path& document : documents) {
        SCOPED_TRACE(path_text(document));
        const std::string pages = testing::pdftotext_output(document, "-q");
        for (const std::string& code : codes) {
            std::size_t shown = 0;
            // Searches with the label in front of the code, so only the printed sheet code counts
            // and not a chance run of the same characters.
            for (std::size_t at = pages.find("编号：" + code); at != std::string::npos;
                 at = pages.find("编号：" + code, at + 1)) {
                ++shown;
            }
            EXPECT_EQ(shown, 2u) << code;  // 100 questions take two pages
        }
    }
}

TEST_F(CliGradebook, ASheetOfTheUsualSettingsIsNotRecorded) {
    const CliResult plain =
        run(with_gradebook({"--seed", "3", "--json", "--out", path_text(folder.path() / "out")}));
    EXPECT_EQ(plain.status, 0) << plain.err;
    // A single sheet with the usual settings must print the same with a gradebook as without one,
    // and the file must not even be created.
    EXPECT_EQ(plain.out, run({"--seed", "3", "--json"}).out);
    EXPECT_FALSE(fs::exists(gradebook));
}

TEST_F(CliGradebook, AClassSetIsRecordedWithItsPupilsInOrder) {
    class_set({});
    Gradebook book = Gradebook::open(gradebook);
    const auto class_id = book.find_class("三年级二班");
    ASSERT_TRUE(class_id);
    const std::vector<PupilRecord> pupils = book.pupils(*class_id);
    ASSERT_EQ(pupils.size(), 3u);
    EXPECT_EQ(pupils[2].name, "王五");
    // The set was made without --count, so the stored sheet must hold the usual 24 questions.
    EXPECT_EQ(book.question_count(*book.latest_sheet(pupils[2].id)), 24u);
}

TEST_F(CliGradebook, BadCodesAreRefused) {
    class_set({});
    // The first has nine characters of the form that codes_in accepts, so form alone does not make
    // a code valid; the second begins with a 0, which that form leaves out.
    for (const std::string code : {"23456789A", "0OIL23456"}) {
        const CliResult result = run(with_gradebook({"--from-code", code}));
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find("有误"), std::string::npos) << result.err;
    }
}

TEST_F(CliGradebook, MarksOfEveryFormAreRecorded) {
    const std::vector<std::string> codes = codes_in(class_set({}));
    struct Case {
        const char* what;
        std::string csv;
        std::vector<int> zhang_wrong;
    };
    // The cases run one after another on the same sheet of 张三, and each expects only its own
    // numbers: after 3, 7, 12 the next file leaves just 2, 3. New marks therefore replace the
    // earlier ones instead of adding to them.
    const std::vector<Case> cases{
        {"codes, UTF-8 with BOM and CRLF",
         "\xEF\xBB\xBF编号,错题\r\n" + codes[0] + ",3 7 12\r\n" + codes[1] + ",\r\n",
         {3, 7, 12}},
        {"names in GBK, extra column",
         "\xD0\xD5\xC3\xFB\x2C\xB4\xED\xCC\xE2\x2C\xB1\xB8\xD7\xA2\x0D\x0A\xD5\xC5\xC8\xFD\x2C\x32"
         "\x20\x33\x2C\x78\x0D\x0A",
         {2, 3}},
        {"duplicate lines, lower-case code",
         "编号,错题\n" + codes[0] + ",5\n" + codes[0] + ",5\n",
         {5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (std::string(c.what).starts_with("duplicate")) {
            std::string lower = c.csv;
            // rfind picks the code on the last line, so the file names the same sheet once in
            // capitals and once in lower case. Both lines must count as one sheet, hence the
            // message of 1 recorded.
            const std::size_t at = lower.rfind(codes[0]);
            for (std::size_t i = at; i < at + 9; ++i) {
                // tolower is undefined for negative values, so the character passes through
                // unsigned char first. Digits in the code stay as they are.
                lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[i])));
            }
            mark(lower, 0, "已记录 1 份");
        } else {
            mark(c.csv, 0, "已记录");
        }
        Gradebook book = Gradebook::open(gradebook);
        const std::vector<PupilMistakes> mistakes = book.latest_mistakes(std::nullopt);
        ASSERT_FALSE(mistakes.empty());
        EXPECT_EQ(mistakes[0].pupil.name, "张三");
        EXPECT_EQ(mistakes[0].wrong, c.zhang_wrong);
    }
}

// A refused file names its line, and the gradebook stays byte for byte as it was.
TEST_F(CliGradebook, ARefusedMarksFileRecordsNothing) {
    const std::vector<std::string> codes = codes_in(class_set({}));
    // Marks are recorded before the refusals, so the comparison also covers marks that a refused
    // file might have overwritten.
    mark("编号,错题\n" + codes[0] + ",1\n", 0);
    struct Case {
        const char* what;
        std::string csv;
        std::string says;
    };
    const std::vector<Case> cases{
        {"unknown code", "编号,错题\n" + codes[1] + ",2\n23456789B,1\n", "第 3 行"},
        {"number beyond the sheet", "编号,错题\n" + codes[1] + ",2\n" + codes[2] + ",1 25\n",
         "第 3 行"},
        {"pupil not in the list", "姓名,错题\n李四,2\n赵六,1\n", "第 3 行：班级名单里没有“赵六”"},
        {"same line twice with other numbers", "姓名,错题\n李四,2\n李四,3\n", "第 3 行"},
        {"no header", "张三,2\n", "第 1 行"},
        {"not a number", "姓名,错题\n李四,二\n", "第 2 行"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = bytes_of(gradebook);
        mark(c.csv, 1, c.says);
        EXPECT_EQ(bytes_of(gradebook), before);
        // SQLite keeps changes in a -wal file beside the database when it uses a write-ahead log,
        // so equal bytes in the main file alone would not prove that nothing was written. The path
        // is copied because concat changes it.
        EXPECT_FALSE(fs::exists(fs::path(gradebook).concat("-wal")));
    }
}

TEST_F(CliGradebook, ForgettingAPupilRemovesTheirNameFromTheFile) {
    class_set({});
    // Shows first that the name can be found as plain bytes, otherwise its absence below would
    // prove nothing.
    ASSERT_NE(bytes_of(gradebook).find("李四"), std::string::npos);
    const CliResult result = run(with_gradebook({"--forget", "李四"}));
    EXPECT_EQ(result.status, 0) << result.err;
    // Looks at the raw file and not at a query, because SQLite can leave the content of deleted
    // rows in unused space.
    EXPECT_EQ(bytes_of(gradebook).find("李四"), std::string::npos);
    EXPECT_NE(bytes_of(gradebook).find("王五"), std::string::npos);
    // The pupil is no longer known, so forgetting the same name again has to fail.
    EXPECT_EQ(run(with_gradebook({"--forget", "李四"})).status, 1);
}

// A review sheet holds, section by section, the pupil's wrong questions in their order and then
// as many new ones of the same section's settings as asked; it is recorded under its own code
// and made again from it. A pupil with nothing wrong gets none.
TEST_F(CliGradebook, ReviewSheetsHoldEachPupilsWrongQuestionsAndNewOnes) {
    struct Case {
        const char* what;
        std::vector<std::string> set;
        std::vector<std::string> review;
        std::vector<int> zhang_wrong;
        std::vector<int> wang_wrong;
        std::size_t extra;
    };
    const std::vector<Case> cases{
        {"grid, twice as many by default", {"--seed", "4"}, {}, {3, 7, 12}, {24}, 2},
        {"sheet file, per pupil",
         {"--sheet", "", "--seed", "5"},
         {"--per-pupil"},
         {2, 7, 8},
         {1},
         2},
        {"three new each", {"--seed", "6"}, {"--review-extra", "3", "--seed", "8"}, {1}, {5, 6}, 3},
        {"no new ones", {"--sheet", "", "--seed", "2"}, {"--review-extra", "0"}, {8}, {7}, 0},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.what);
        if (c.set.size() > 1 && c.set[0] == "--sheet") c.set[1] = path_text(sheet);
        // Starts every case with no recorded sheets or marks, so the review can draw only on the
        // set made next.
        fs::remove(gradebook);
        const std::vector<std::string> codes = codes_in(class_set(c.set));
        ASSERT_EQ(codes.size(), 3u);
        // Writes the numbers as the marks file wants them, separated by spaces: 3, 7 and 12 become
        // "3 7 12".
        const auto numbers = [](const std::vector<int>& wrong) {
            std::string text;
            for (const int n : wrong) {
                if (!text.empty()) text += ' ';
                text += std::to_string(n);
            }
            return text;
        };
        // The middle pupil is marked with no wrong questions, so 李四 must be named as needing no
        // review and only two review codes come back.
        mark("编号,错题\n" + codes[0] + "," + numbers(c.zhang_wrong) + "\n" + codes[1] + ",\n" +
                 codes[2] + "," + numbers(c.wang_wrong) + "\n",
             0);

        std::vector<std::string> arguments{"--review",   "--class",
                                           "三年级二班", "--json",
                                           "--out",      path_text(folder.path() / "review")};
        arguments.insert(arguments.end(), c.review.begin(), c.review.end());
        const CliResult review = run(with_gradebook(arguments));
        ASSERT_EQ(review.status, 0) << review.err;
        EXPECT_NE(review.err.find("不用重练：李四"), std::string::npos) << review.err;
        const std::vector<std::string> review_codes = codes_in(review.out);
        ASSERT_EQ(review_codes.size(), 2u) << review.out;

        Gradebook book = Gradebook::open(gradebook);
        // Pairs a pupil's place in the class set with the wrong numbers. The place indexes codes,
        // while p indexes review_codes, where the second pupil is missing.
        const std::vector<std::pair<std::size_t, std::vector<int>>> pupils{{0, c.zhang_wrong},
                                                                           {2, c.wang_wrong}};
        for (std::size_t p = 0; p < pupils.size(); ++p) {
            const auto& [place, wrong] = pupils[p];
            // Copied into a vector of its own, since the optional that find_sheet returns is gone
            // at the end of this statement.
            const std::vector<QuestionRecord> marked =
                book.find_sheet(codes[place])->record.questions;
            const std::optional<StoredSheet> made = book.find_sheet(review_codes[p]);
            ASSERT_TRUE(made);
            EXPECT_EQ(made->pupil_name, p == 0 ? "张三" : "王五");
            const std::vector<QuestionRecord>& got = made->record.questions;
            // Each wrong question brings itself and the extra ones: three wrong with two new each
            // make 3 * (1 + 2) = 9. The check is fatal because the walk below indexes got up to
            // that size.
            ASSERT_EQ(got.size(), wrong.size() * (1 + c.extra));
            // Walk the review's sections: the marked sheet's sections with mistakes, in order.
            std::size_t at = 0;
            // Marks count questions from 1, hence the - 1 for the index. For wrong questions 2, 7
            // and 8 of the sheet file with two new each, the walk meets question 2 and 2 new ones,
            // then 7 and 8 and 4 new ones, which uses up all 9.
            for (std::size_t w = 0; w < wrong.size();) {
                const int section = marked[static_cast<std::size_t>(wrong[w] - 1)].section;
                std::size_t in_section = 0;
                for (; w < wrong.size() &&
                       marked[static_cast<std::size_t>(wrong[w] - 1)].section == section;
                     ++w, ++in_section, ++at) {
                    const QuestionRecord& original = marked[static_cast<std::size_t>(wrong[w] - 1)];
                    EXPECT_EQ(got[at].text, original.text);
                    EXPECT_EQ(got[at].answer, original.answer);
                }
                // The new questions follow all the wrong ones of their section and are not placed
                // after each one, so their number depends on how many the inner loop has just
                // counted.
                for (std::size_t n = 0; n < in_section * c.extra; ++n, ++at) {
                    // A new question of the same settings: of an operation that section has.
                    const bool of_section =
                        std::any_of(marked.begin(), marked.end(), [&](const QuestionRecord& q) {
                            return q.section == section && q.kind == got[at].kind;
                        });
                    EXPECT_TRUE(of_section) << got[at].text;
                }
            }
            const CliResult again = run(with_gradebook({"--from-code", review_codes[p], "--json"}));
            ASSERT_EQ(again.status, 0) << again.err;
            EXPECT_NE(review.out.find(again.out.substr(0, again.out.size() - 1)), std::string::npos)
                << again.out;
        }
        EXPECT_FALSE(fs::is_empty(folder.path() / "review"));
        // Clears the folder so that the check for written files in the next case cannot be met by
        // documents left from this one.
        fs::remove_all(folder.path() / "review");
    }
}

TEST_F(CliGradebook, ReviewWithoutMistakesMakesNoSheet) {
    const std::vector<std::string> codes = codes_in(class_set({}));
    // Only the first sheet is marked, and with nothing wrong; the other two have no marks at all
    // and must not lead to a review either.
    mark("编号,错题\n" + codes[0] + ",\n", 0);
    const CliResult review = run(with_gradebook({"--review", "--json"}));
    EXPECT_EQ(review.status, 0) << review.err;
    // Having nothing to review counts as success, but no JSON is printed, not even an empty array.
    EXPECT_EQ(review.out, "");
    EXPECT_NE(review.err.find("都没有错题"), std::string::npos) << review.err;
}

}  // namespace
}  // namespace mathpractice::cli
