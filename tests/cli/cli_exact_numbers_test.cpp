// Decimal and fraction sheets end to end: the JSON read back as exact values, both documents
// read back with pdftotext, and the refusals of settings that cannot work.

#include "cli_in_process.hpp"
#include "commands/export_command.hpp"

#include "support/pdf_pages.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>
#include <boost/multiprecision/cpp_int.hpp>

#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace mathpractice::cli {
namespace {

namespace fs = std::filesystem;
using Rational = boost::multiprecision::cpp_rational;
using mathpractice::testing::TempFolder;

// The fields follow the order of the JSON, so the groups can be stored one after another. They
// remain text because a value may read 2 3/4. The unnamed namespace keeps this struct apart from
// the one of the same name in the class set test.
struct JsonQuestion {
    std::string num1, num2, op, answer, text, kind;
};

// Only a question with all six fields in this exact order matches; one of another shape is passed
// over silently, which is why the caller checks how many came back.
std::vector<JsonQuestion> questions_of(const std::string& json) {
    const std::regex item(
        R"re(\{"num1": "([^"]+)", "num2": "([^"]+)", "operator": "([^"]+)", "answer": "([^"]+)", "text": "([^"]+)", "kind": "([^"]+)"\})re");
    std::vector<JsonQuestion> questions;
    for (std::sregex_iterator it(json.begin(), json.end(), item), end; it != end; ++it) {
        const std::smatch& m = *it;
        questions.push_back({m[1], m[2], m[3], m[4], m[5], m[6]});
    }
    return questions;
}

// "2 3/4", "3/4", "7", "0.25" as a rational; whole parts, numerators and denominators must be
// in lowest terms with a proper fraction after a whole part.
Rational value_of(const std::string& text) {
    // The whole part is optional and is followed by exactly one space. Being static, both patterns
    // are compiled once and not for each number.
    static const std::regex fraction(R"((?:(\d+) )?(\d+)/(\d+))");
    // Decimals must end in a digit other than 0, so 0.5 matches and 0.50 does not. Neither pattern
    // takes a sign, so a negative number is reported as a failure.
    static const std::regex decimal(R"((\d+)(?:\.(\d*[1-9]))?)");
    std::smatch m;
    if (std::regex_match(text, m, fraction)) {
        const Integer top(m[2].str()), bottom(m[3].str());
        // A common factor of 1 means lowest terms: 2/4 fails here, and so does 0/4, whose common
        // factor is 4.
        EXPECT_EQ(gcd(top, bottom), 1) << text;
        // Only after a whole part must the fraction be proper; 7/4 by itself is accepted, 1 7/4 is
        // not.
        if (m[1].matched) {
            EXPECT_LT(top, bottom) << text;
        }
        return Rational(m[1].matched ? Integer(m[1].str()) : Integer(0)) + Rational(top, bottom);
    }
    if (!std::regex_match(text, m, decimal)) {
        ADD_FAILURE() << "not an exact number: " << text;
        // The failure is already recorded, so the 0 merely lets the test go on to the remaining
        // questions.
        return 0;
    }
    // The decimal is read as an integer over a power of ten: 0.25 becomes the digits 025, then 25,
    // over a scale of 100, which is 1/4.
    std::string digits = m[1].str() + m[2].str();
    // Leading zeros must go because the big integer type reads a text that starts with 0 as octal.
    // The minimum keeps the last digit, so a plain 0 does not become an empty text.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    Integer scale = 1;
    // An unmatched group has length 0, so a whole number keeps the scale of 1.
    for (std::ptrdiff_t i = 0; i < m[2].length(); ++i) scale *= 10;
    return Rational(Integer(digits), scale);
}

// Works the question out again from its printed numbers in exact fractions, so no rounding has to
// be allowed for. An operator that is not one of the three tested is worked as a division.
Rational result(const JsonQuestion& q) {
    const Rational a = value_of(q.num1), b = value_of(q.num2);
    if (q.op == "+") return a + b;
    if (q.op == "-") return a - b;
    if (q.op == "\u00D7") return a * b;
    return a / b;
}

#ifndef _WIN32
// How often each digit occurs in the text (of pages read back with poppler, which Windows lacks).
std::map<char, int> digits_of(const std::string& text) {
    // A digit that does not occur has no entry, so two maps are equal only when the same digits
    // occur equally often.
    std::map<char, int> digits;
    for (const char c : text) {
        if (c >= '0' && c <= '9') ++digits[c];
    }
    return digits;
}
#endif

// One run of the command line: the name labels failures, the options are those that differ between
// runs, and kind is the value every question of the run must report in the JSON.
struct Setting {
    std::string name;
    std::vector<std::string> options;
    std::string kind;
};

// Each setting makes one run that writes the JSON and both PDFs. The JSON is checked by arithmetic
// first and then becomes the reference for the digits on the pages.
TEST(CliExactNumbers, SheetsAndCardsOfDecimalsAndFractions) {
    const std::vector<Setting> runs{
        {"decimals", {"--decimals", "2", "--min", "0", "--max", "10"}, "decimal"},
        {"mixed numbers", {"--fractions", "带分数", "--max", "3"}, "fraction"},
        {"different denominators",
         {"--fractions", "different", "--denominators", "2-9"},
         "fraction"},
    };
    for (const Setting& run_case : runs) {
        SCOPED_TRACE(run_case.name);
        // A new folder for each setting keeps one run's documents from being read as those of the
        // next.
        TempFolder folder;
        const fs::path worksheet = folder / "w.pdf";
        const fs::path answers = folder / "a.pdf";
        std::vector<std::string> arguments = run_case.options;
        for (const std::string a : {"--ops", "+-×÷", "--count", "20", "--seed", "11", "--json"}) {
            arguments.push_back(a);
        }
        arguments.insert(arguments.end(), {"--worksheet", path_to_utf8(worksheet), "--answers",
                                           path_to_utf8(answers)});
        const CliResult r = run(arguments);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<JsonQuestion> questions = questions_of(r.out);
        ASSERT_EQ(questions.size(), 20u) << r.out;
        for (const JsonQuestion& q : questions) {
            EXPECT_EQ(q.kind, run_case.kind);
            EXPECT_EQ(q.text, q.num1 + " " + q.op + " " + q.num2 + " =");
            // The values are compared, not their spelling: an answer of 1 1/2 equals a computed
            // 3/2. value_of checks the spelling on the way by demanding lowest terms.
            EXPECT_EQ(value_of(q.answer), result(q)) << q.text << " " << q.answer;
        }
#ifndef _WIN32
        const auto sheet_pages = mathpractice::testing::pdf_pages(worksheet);
        const auto card_pages = mathpractice::testing::pdf_pages(answers);
        ASSERT_EQ(sheet_pages.size(), 1u);
        ASSERT_EQ(card_pages.size(), 1u);
        // Every digit of every question and answer is on its page and no other: a stacked
        // fraction reads back as its numerator and denominator on lines of their own, so the
        // digits are compared, not the words.
        std::string sheet_numbers;
        std::string card_numbers;
        for (std::size_t i = 0; i < questions.size(); ++i) {
            sheet_numbers += questions[i].num1 + questions[i].num2;
            // The card prints a number before each answer, so 1 to 20 are counted along with the
            // answers. The worksheet's digits are compared without such numbers, so a date or
            // numbering on that page would break the match.
            card_numbers += std::to_string(i + 1) + questions[i].answer;
        }
        EXPECT_EQ(digits_of(sheet_pages[0]), digits_of(sheet_numbers));
        EXPECT_EQ(digits_of(card_pages[0]), digits_of(card_numbers));
        // Decimals stay on one line in the extracted text, so here whole questions and numbered
        // answers can be searched for as well.
        if (run_case.kind == "decimal") {
            for (std::size_t i = 0; i < questions.size(); ++i) {
                const std::string line = std::to_string(i + 1) + ". " + questions[i].answer;
                EXPECT_NE(card_pages[0].find(line), std::string::npos) << line;
                EXPECT_NE(sheet_pages[0].find(questions[i].text), std::string::npos)
                    << questions[i].text;
            }
        }
#endif
    }
}

TEST(CliExactNumbers, ImpossibleSettingsAreRefused) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string message;
    };
    // Values that cannot be read as the option requires end with status 2; values that are
    // readable but cannot work together end with status 1. The 5 questions of the last case can be
    // counted: 1/2 + 1/2 is one, and 1/3 or 2/3 on either side of the plus makes four more.
    const std::vector<Case> cases{
        {{"--decimals", "4"},
         2,
         "--decimals 只接受 1、2、3（或 1位小数、2位小数、3位小数），不接受“4”"},
        {{"--fractions", "half"},
         2,
         "--fractions 只接受 same、different、mixed（或 同分母、异分母、带分数），不接受“half”"},
        {{"--fractions", "same", "--denominators", "2-x"},
         2,
         "--denominators 需要“最小-最大”形式的分母范围，例如 2-12，不接受“2-x”"},
        {{"--decimals", "1", "--fractions", "same"}, 1, "生成题目失败：小数和分数不能同时选"},
        {{"--fractions", "different", "--denominators", "7"},
         1,
         "生成题目失败：异分母分数题需要至少两个不同的分母：分母范围只有 7"},
        {{"--fractions", "same", "--denominators", "1-12"},
         1,
         "生成题目失败：分母范围须在 2 到 100 之间，且最小分母不大于最大分母：收到 1 到 12"},
        {{"--fractions", "mixed", "--min", "-5", "--max", "0"},
         1,
         "生成题目失败：无法出带分数题：整数部分须不小于 1 且不大于最大值 0"},
        {{"--decimals", "1", "--carry", "some"},
         1,
         "生成题目失败：进位和退位的设置只用于整数的加减法，不能用于小数题"},
        {{"--fractions", "same", "--blank", "left"},
         1,
         "生成题目失败：分数题不能与填空、两步混合运算或比大小一起选"},
        {{"--fractions", "same", "--denominators", "2-3", "--ops", "+", "--unique", "--count", "6"},
         1,
         "生成题目失败：不重复的题目不够：按这些设置只找到 5 道不同的题目，少于要出的 6 道"},
    };
    for (const Case& c : cases) {
        const CliResult r = run(c.arguments);
        EXPECT_EQ(r.status, c.status) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

// Binary mode keeps the bytes as they are on platforms that translate line ends. A file that
// cannot be opened reads as an empty string.
std::string bytes_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A big sheet's two documents are written side by side: the same files as each written alone,
// and when one of them cannot be written the other is still complete and nothing is left over.
TEST(CliExactNumbers, BigSheetsDocumentsAreThoseWrittenAlone) {
    TempFolder folder;
    const std::vector<std::string> sheet{"--fractions", "带分数", "--ops",  "+-×÷",
                                         "--count",     "3000",   "--seed", "5"};
    // Puts the shared sheet settings in front of the given targets, so all runs draw the same 3000
    // questions and differ only in what they write.
    const auto with = [&sheet](std::vector<std::string> targets) {
        targets.insert(targets.begin(), sheet.begin(), sheet.end());
        return run(targets);
    };
    const fs::path worksheet = folder / "w.pdf", answers = folder / "a.pdf";
    ASSERT_EQ(
        with({"--worksheet", path_to_utf8(worksheet), "--answers", path_to_utf8(answers)}).status,
        0);
    const fs::path alone = folder / "alone.pdf";
    ASSERT_EQ(with({"--worksheet", path_to_utf8(alone)}).status, 0);
    // Equality to the byte requires that nothing in the PDF depends on the moment or the order of
    // writing. Checking the comparison as a boolean keeps a mismatch from printing both files in
    // full.
    EXPECT_TRUE(bytes_of(alone) == bytes_of(worksheet));
    // The same path is used again, so the answer card must completely replace the worksheet that
    // was there.
    ASSERT_EQ(with({"--answers", path_to_utf8(alone)}).status, 0);
    EXPECT_TRUE(bytes_of(alone) == bytes_of(answers));

    TempFolder second;
    // The folder in between is never created, so the card has no place to be written while the
    // worksheet beside it has.
    const fs::path unwritable = second / "missing" / "a.pdf";
    const CliResult failed = with(
        {"--worksheet", path_to_utf8(second / "w.pdf"), "--answers", path_to_utf8(unwritable)});
    EXPECT_NE(failed.status, 0);
    // The run as a whole fails, yet the error stream must report each document for itself: the
    // worksheet as saved, the card as failed.
    EXPECT_NE(failed.err.find(saved_prefix(DocumentKind::worksheet)), std::string::npos)
        << failed.err;
    EXPECT_NE(failed.err.find(failure_prefix(DocumentKind::answer_sheet)), std::string::npos)
        << failed.err;
    EXPECT_TRUE(bytes_of(second / "w.pdf") == bytes_of(worksheet));
    // The finished worksheet must be the only entry; a leftover temporary file or a newly made
    // folder would raise the count to 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(second.path()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace mathpractice::cli
