// The class report's figures from a gradebook of known marks (recorded as --marks records them),
// the labels of sections and kinds, and the report's PDF read back with pdftotext.

#include "commands/class_report.hpp"

#include "documents/report_layout.hpp"
#include "support/pdftotext.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace mathpractice {
namespace {

namespace fs = std::filesystem;

// Two sections: two-digit addition and subtraction, then multiplication under a heading.
constexpr const char* settings =
    "[[section]]\nops = \"+-\"\ndigits = 2\ncount = 3\n\n"
    "[[section]]\nheading = \"二、口算\"\nops = \"×\"\ncount = 1\n";

// What differs between the sheets of the fixture: the time a sheet was made and its four question
// texts. Kinds and sections are the same for every sheet and are filled in by record().
struct SheetPlan {
    std::string made;
    std::vector<std::string> texts;  // questions 1 to 4: +, -, + in section 0, × in section 1
};

const SheetPlan first_sheet{"2024-09-02 08:00:00",
                            {"12 + 30 =", "45 - 12 =", "23 + 41 =", "3 × 4 ="}};
// Question 3 is the same as on the first sheet, so a pupil can get the same question wrong twice.
const SheetPlan second_sheet{"2024-09-09 08:00:00",
                             {"50 + 17 =", "66 - 33 =", "23 + 41 =", "6 × 7 ="}};

// A class of four pupils with two sheets each; 赵六's second sheet is not marked, and 王五's
// later sheet is recorded first.
class ClassReportTest : public ::testing::Test {
  protected:
    // Records the sheets pupil by pupil and then marks seven of the eight. The codes follow the
    // order of recording: C1 and C2 belong to 张三, C3 and C4 to 李四, C5 (later date) and C6 to 王五,
    // C7 and C8 to 赵六. Expected figures throughout the tests depend on these lists, so a change
    // here changes them too.
    ClassReportTest() {
        // Fills pupils with the ids in the order of the names; the loops below and record() use
        // the position in the list as index.
        class_id = gradebook.record_class("三年级二班", {"张三", "李四", "王五", "赵六"}, &pupils);
        // The numbers of the wrongly answered questions, counted from 1, one list per pupil. An
        // empty list means a marked sheet with everything right, which scores 100, not an unmarked
        // one.
        const std::vector<std::vector<int>> wrong_first{{1}, {1, 3}, {4}, {}};
        // Has one list fewer than there are pupils; the missing entry is what leaves the second
        // sheet of 赵六 unmarked.
        const std::vector<std::vector<int>> wrong_second{{1}, {3}, {2, 4}};
        std::vector<std::pair<std::int64_t, std::vector<int>>> marks;
        for (std::size_t pupil = 0; pupil < pupils.size(); ++pupil) {
            // Index 2 is 王五. Recording the later sheet first gives it the lower code, so a report
            // that followed the order of recording instead of the dates would fail.
            if (pupil == 2) {
                marks.emplace_back(record(pupil, second_sheet), wrong_second[pupil]);
                marks.emplace_back(record(pupil, first_sheet), wrong_first[pupil]);
                continue;
            }
            marks.emplace_back(record(pupil, first_sheet), wrong_first[pupil]);
            // The sheet is recorded in any case; only its marks depend on the size check, which
            // also keeps the index inside wrong_second.
            const std::int64_t second = record(pupil, second_sheet);
            if (pupil < wrong_second.size()) marks.emplace_back(second, wrong_second[pupil]);
        }
        // All marks are written in one transaction, which is committed after the last sheet.
        sqlite::Transaction transaction = gradebook.transaction();
        for (const auto& [sheet_id, wrong] : marks) {
            gradebook.record_marks(sheet_id, wrong, "2024-09-10 18:00:00");
        }
        transaction.commit();
    }

    // Records one sheet of the pupil at this index and returns its id. class_id and pupils must
    // already be set by record_class.
    std::int64_t record(std::size_t pupil, const SheetPlan& plan) {
        SheetRecord sheet;
        // Codes run C1, C2 and so on, so each sheet of a fixture has its own and a test can look
        // one up by its place in the recording order.
        sheet.code = "C" + std::to_string(next_code++);
        sheet.class_id = class_id;
        sheet.pupil_id = pupils[pupil];
        sheet.made = plan.made;
        sheet.program_version = "1.0.0";
        sheet.form = "sections";
        sheet.settings = settings;
        sheet.seed = "7";
        sheet.place = static_cast<std::int64_t>(pupil);
        const char* const kinds[] = {"+", "-", "+", "×"};
        for (int i = 0; i < 4; ++i) {
            // Questions are numbered from 1 while sections count from 0: i = 3 becomes question 4
            // in section 1, and the three before it belong to section 0. This has to match the two
            // sections in the settings text.
            sheet.questions.push_back({i + 1, i == 3 ? 1 : 0, kinds[i], plan.texts[i], "0"});
        }
        return gradebook.record_coded_sheet(sheet);
    }

    // Must stay declared before gradebook: members are initialised in the order of declaration,
    // and the database path is taken from this folder. Destruction runs the other way, so the
    // gradebook goes first.
    testing::TempFolder folder;
    Gradebook gradebook = Gradebook::open(folder.path() / "gradebook.sqlite");
    std::int64_t class_id = 0;
    std::vector<std::int64_t> pupils;
    int next_code = 1;
};

TEST_F(ClassReportTest, SummaryCountsThePupilsTheMarkedSheetsAndTheirMeanScore) {
    const ClassReport report = class_report(gradebook, class_id, "三年级二班");
    EXPECT_EQ(report.class_name, "三年级二班");
    EXPECT_EQ(report.pupil_count, 4u);
    EXPECT_EQ(report.sheets_marked, 7u);  // 赵六's second sheet is unmarked
    // The marked sheets score 75, 75, 50, 75, 75, 50 and 100, together 500 over 7 sheets. The mean
    // is taken over sheets, not over the means of the pupils.
    EXPECT_NEAR(report.mean_percent, 500.0 / 7.0, 1e-9);
}

// Expects the points sorted by the day the sheet was made, without its time. 王五 shows this, since
// the later sheet was recorded first. 赵六 has one point because an unmarked sheet adds none.
TEST_F(ClassReportTest, EachPupilsScoresFollowTheDatesOfTheirMarkedSheets) {
    const ClassReport report = class_report(gradebook, class_id, "三年级二班");
    struct Expected {
        std::string name;
        std::vector<std::pair<std::string, double>> points;
    };
    const std::vector<Expected> expected{
        {"张三", {{"2024-09-02", 75}, {"2024-09-09", 75}}},
        {"李四", {{"2024-09-02", 50}, {"2024-09-09", 75}}},
        {"王五", {{"2024-09-02", 75}, {"2024-09-09", 50}}},
        {"赵六", {{"2024-09-02", 100}}},
    };
    // Stops the test on a different size, since the loop indexes both lists.
    ASSERT_EQ(report.scores.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(report.scores[i].name, expected[i].name);
        ASSERT_EQ(report.scores[i].points.size(), expected[i].points.size());
        for (std::size_t j = 0; j < expected[i].points.size(); ++j) {
            EXPECT_EQ(report.scores[i].points[j].date, expected[i].points[j].first);
            EXPECT_DOUBLE_EQ(report.scores[i].points[j].percent, expected[i].points[j].second);
        }
    }
}

TEST_F(ClassReportTest, ShareWrongPerSectionAndKindMostWrongFirst) {
    const ClassReport report = class_report(gradebook, class_id, "三年级二班");
    // Addition has two questions on each of the 7 marked sheets, so 14 in all, with 2 wrong by 张三
    // and 3 by 李四. The other kinds have one question per sheet, so 7. The order is by share, not
    // by count.
    const std::vector<WrongShare> expected{
        {"两位数加法", 5, 14},
        {"二、口算：乘法", 2, 7},
        {"两位数减法", 1, 7},
    };
    EXPECT_EQ(report.wrong_shares, expected);
    // 5 of 14 is 35.7 percent, shown rounded to a whole number.
    EXPECT_EQ(layout::percent_text(report.wrong_shares[0].percent()), "36 %");
}

TEST_F(ClassReportTest, MostWrongQuestionsCountEachPupilOnce) {
    const ClassReport report = class_report(gradebook, class_id, "三年级二班");
    // 李四 got "23 + 41 =" wrong on both sheets: one pupil.
    const std::vector<OftenWrong> expected{
        {"12 + 30 =", 2}, {"23 + 41 =", 1}, {"3 × 4 =", 1},
        {"50 + 17 =", 1}, {"6 × 7 =", 1},   {"66 - 33 =", 1},
    };
    EXPECT_EQ(report.most_wrong, expected);
}

TEST_F(ClassReportTest, MarkingASheetAgainReplacesItsFigures) {
    // 张三's first sheet: question 1 wrong before, now questions 2 and 4.
    const std::int64_t sheet = gradebook.find_sheet("C1")->id;
    // The new list replaces the old one instead of adding to it: question 1 becomes right, and 2
    // wrong out of 4 gives 50 percent. If the marks added up, the sheet would have three wrong
    // answers.
    gradebook.record_marks(sheet, {2, 4}, "2024-09-11 18:00:00");
    const ClassReport report = class_report(gradebook, class_id, "三年级二班");
    EXPECT_EQ(report.sheets_marked, 7u);
    EXPECT_DOUBLE_EQ(report.scores[0].points[0].percent, 50);
    // Against the figures before, addition falls from 5 to 4 wrong, multiplication rises from 2 to
    // 3 and subtraction from 1 to 2. Now 4 of 14 equals 2 of 7, so the tie is settled by the order
    // of appearance.
    const std::vector<WrongShare> expected{
        {"二、口算：乘法", 3, 7},
        {"两位数加法", 4, 14},  // as many as subtraction: the order they appear in
        {"两位数减法", 2, 7},
    };
    EXPECT_EQ(report.wrong_shares, expected);
    // 王五 had this question wrong already; with 张三 it is two pupils, while "12 + 30 =" drops to
    // one.
    EXPECT_EQ(report.most_wrong.front(), (OftenWrong{"3 × 4 =", 2}));
}

// A file of the version before has its marks counted when it is opened.
TEST(ClassReportMigration, AnOlderGradebooksMarksAreCounted) {
    testing::TempFolder folder;
    // Both openings below use this path; the inner block ends the older gradebook's life before
    // the file is opened again.
    const fs::path path = folder.path() / "gradebook.sqlite";
    std::int64_t class_id = 0;
    {
        // Only the first two migration steps, so the file is created with an older schema. The
        // iterators come from separate calls, so gradebook_migrations() has to refer to the same
        // container each time.
        const std::vector<MigrationStep> older(gradebook_migrations().begin(),
                                               gradebook_migrations().begin() + 2);
        Gradebook gradebook = Gradebook::open(path, older);
        std::vector<std::int64_t> pupils;
        class_id = gradebook.record_class("三年级二班", {"张三"}, &pupils);
        SheetRecord sheet;
        sheet.code = "C1";
        sheet.class_id = class_id;
        sheet.pupil_id = pupils[0];
        sheet.made = "2024-09-02 08:00:00";
        sheet.settings = settings;
        sheet.questions = {{1, 0, "+", "12 + 30 =", "42"}, {2, 0, "-", "45 - 12 =", "33"}};
        // The id goes into the SQL below, which writes the marks directly instead of through
        // record_marks: 0 for question 1 (wrong) and 1 for question 2 (right).
        const std::int64_t sheet_id = gradebook.record_coded_sheet(sheet);
        // The marks as that version wrote them.
        sqlite::execute(gradebook.handle(),
                        ("INSERT INTO marks VALUES (" + std::to_string(sheet_id) +
                         ", 1, 0, 'x'), (" + std::to_string(sheet_id) + ", 2, 1, 'x')")
                            .c_str());
    }
    // Opened without a list of steps, so the file is brought up to date here, and the report must
    // find the marks that were stored before.
    const Gradebook gradebook = Gradebook::open(path);
    const ClassReport report = class_report(gradebook, class_id, "三年级二班");
    EXPECT_EQ(report.sheets_marked, 1u);
    EXPECT_DOUBLE_EQ(report.mean_percent, 50);
    // A kind without a wrong answer still has its share, 0 of 1, whereas most_wrong lists only
    // questions that someone got wrong.
    const std::vector<WrongShare> expected{{"两位数加法", 1, 1}, {"两位数减法", 0, 1}};
    EXPECT_EQ(report.wrong_shares, expected);
    EXPECT_EQ(report.most_wrong, (std::vector<OftenWrong>{{"12 + 30 =", 1}}));
}

TEST_F(ClassReportTest, AClassWithoutMarksHasPupilsButNoFigures) {
    // Recorded in the gradebook that already holds the marked class, so the empty figures also
    // show that marks of one class do not leak into the report of another.
    const std::int64_t other = gradebook.record_class("三年级三班", {"钱七", "孙八"});
    const ClassReport report = class_report(gradebook, other, "三年级三班");
    EXPECT_EQ(report.pupil_count, 2u);
    EXPECT_EQ(report.sheets_marked, 0u);
    // With no marked sheet there is nothing to divide by, and the mean is a plain 0.
    EXPECT_EQ(report.mean_percent, 0);
    // Pupils without marks keep their entry in scores, with no points in it.
    ASSERT_EQ(report.scores.size(), 2u);
    EXPECT_TRUE(report.scores[0].points.empty());
    EXPECT_TRUE(report.wrong_shares.empty());
    EXPECT_TRUE(report.most_wrong.empty());
}

TEST_F(ClassReportTest, ReportsOfOneClassOrOfEveryClass) {
    gradebook.record_class("三年级三班", {"钱七"});
    // nullopt asks for every class, in the order they were recorded here, including one without
    // any marks.
    const std::vector<ClassReport> all = class_reports(gradebook, std::nullopt);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].class_name, "三年级二班");
    EXPECT_EQ(all[1].class_name, "三年级三班");
    const std::vector<ClassReport> one = class_reports(gradebook, std::string("三年级三班"));
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].class_name, "三年级三班");
    try {
        // An unknown name is an error, not an empty list. FAIL below is reached only if the call
        // returns.
        class_reports(gradebook, std::string("四年级一班"));
        FAIL() << "an unknown class was reported";
    } catch (const GradebookError& error) {
        EXPECT_STREQ(error.what(), "成绩册里没有班级“四年级一班”");
    }
}

TEST(ClassReportEmpty, AGradebookWithoutClassesIsRefused) {
    testing::TempFolder folder;
    const Gradebook gradebook = Gradebook::open(folder.path() / "gradebook.sqlite");
    // Asking for all classes when there are none throws as well, so callers do not get an empty
    // list of reports.
    EXPECT_THROW(class_reports(gradebook, std::nullopt), GradebookError);
}

TEST(SectionKindLabel, NamesTheSectionBySizeOrHeadingAndTheKindInChinese) {
    struct Case {
        std::string settings;
        int section;
        std::string kind;
        std::string label;
    };
    // A heading comes before the kind with a colon; otherwise digits or max gives the size.
    // Settings that cannot be read, or a section index beyond those listed, fall back to the
    // number of the section counted from 1: index 2 with a single section gives 第 3 部分.
    const std::vector<Case> cases{
        {"[[section]]\ndigits = 2\n", 0, "+", "两位数加法"},
        {"[[section]]\ndigits = 1\n", 0, "-", "一位数减法"},
        {"[[section]]\nmax = 100\n", 0, "×", "100 以内乘法"},
        {"[[section]]\nmax = 50\n", 0, "remainder", "50 以内有余数的除法"},
        {"[[section]]\n\n[[section]]\nheading = \"二、口算\"\n", 1, "÷", "二、口算：除法"},
        {"[[section]]\ndigits = 3\n", 0, "blank", "三位数填空题"},
        {"not a sheet", 1, "+", "第 2 部分：加法"},
        {"[[section]]\n", 2, "compare", "第 3 部分：比大小"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        EXPECT_EQ(section_kind_label(c.settings, c.section, c.kind), c.label);
    }
}

// Removes spaces, line breaks and ideographic spaces, because the spacing in extracted PDF text
// depends on the layout. The expected strings in the PDF test are therefore written without
// spaces.
std::string without_spaces(std::string text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ' || text[i] == '\n') continue;
        if (text.compare(i, 3, "　") == 0) {  // an ideographic space
            // The ideographic space takes three bytes in UTF-8: two are skipped here and the third
            // by the loop's own increment.
            i += 2;
            continue;
        }
        out += text[i];
    }
    return out;
}

TEST_F(ClassReportTest, ThePdfShowsEachChartsTitlesAxesAndFigures) {
    std::ostringstream console;
    const PDFGenerator generator(console);
    // A second class without marks, so the PDF also has to show the text for a class that has no
    // figures yet.
    gradebook.record_class("三年级三班", {"钱七"});
    const fs::path target = folder.path() / "报告.pdf";
    const Message result =
        write_class_report(class_reports(gradebook, std::nullopt), target, generator);
    ASSERT_EQ(result.kind, MessageKind::information) << result.text;
    EXPECT_EQ(result.text, "班级报告PDF已保存到：\n" + target.string());
    // The text is read back by an external program. An empty result is taken to mean that it
    // cannot run, and the test is then skipped, after the checks on the message have been made.
    const std::string text = without_spaces(testing::pdftotext_output(target, "-layout"));
    if (text.empty()) GTEST_SKIP() << "pdftotext cannot run here";
    for (const std::string expected : {"班级学习情况报告",
                                       "班级：三年级二班",
                                       "学生：4人",
                                       "已批改：7份练习题",
                                       "平均得分率：71%",
                                       "各部分、各题型的错误率",
                                       "两位数加法36%（5/14题）",
                                       "二、口算：乘法29%（2/7题）",
                                       "两位数减法14%（1/7题）",
                                       "答错的比例（%）",
                                       "错得最多的题目",
                                       "答错的学生（人）",
                                       "12+30=2",
                                       "每名学生的得分率",
                                       "张三",
                                       "赵六",
                                       "得分率（%）",
                                       "批改过的练习题（按日期先后）",
                                       "2024-09-02",
                                       "2024-09-09",
                                       "班级：三年级三班",
                                       "还没有批改记录"}) {
        // Looks for each text anywhere in the PDF, so neither order nor page is checked. The
        // percentages are rounded: 500 / 7 gives 71 and 2 / 7 gives 29.
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
}

TEST_F(ClassReportTest, AFailedWriteLeavesTheOldFileAndSaysWhy) {
    std::ostringstream console;
    const PDFGenerator generator(console);
    // The folder "missing" is never created, so the file cannot be written there.
    const fs::path target = folder.path() / "missing" / "报告.pdf";
    const Message result =
        write_class_report(class_reports(gradebook, std::nullopt), target, generator);
    EXPECT_EQ(result.kind, MessageKind::error);
    // The failure comes back as a message, not as an exception. Only its beginning is compared,
    // since the reason follows it.
    EXPECT_TRUE(result.text.starts_with("保存班级报告失败：")) << result.text;
    EXPECT_FALSE(fs::exists(target));
}

}  // namespace
}  // namespace mathpractice
