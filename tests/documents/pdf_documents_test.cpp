// Whole documents on this machine's fonts, read back by qpdf and poppler's tools.
#include "documents/pdf_generator.hpp"
#include "documents/side_by_side.hpp"
#include "questions/generation_options.hpp"
#include "support/no_fonts.hpp"
#include "support/temp_folder.hpp"
#include "support/text_question.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace mathpractice {
namespace {

using ::testing::HasSubstr;

// A result of run(). Zero in `status` means the command succeeded, and -1 with empty text means it
// could not be started at all.
struct Output {
    int status;
    std::string text;
};

// Runs a shell command and returns its exit status and standard output.
Output run(const std::string& command) {
#if defined(_WIN32)
    // Binary mode keeps the C runtime from translating line ends or stopping at a Ctrl-Z byte in
    // the tool's output.
    FILE* pipe = _popen(command.c_str(), "rb");
#else
    FILE* pipe = popen(command.c_str(), "r");
#endif
    // An empty result lets callers fail in their own way: passes_qpdf_check() returns false, and
    // page_count() throws because std::stoi finds no number.
    if (pipe == nullptr) return {-1, ""};
    Output output{0, ""};
    std::array<char, 4096> buffer{};
    // fread returns 0 at the end of the output as well as on a read error, and either ends the
    // loop. The buffer holds no terminating zero, so the count `n` has to go with it into
    // append().
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
        output.text.append(buffer.data(), n);
    }
#if defined(_WIN32)
    output.status = _pclose(pipe);
#else
    // On POSIX this is the wait status rather than the bare exit code: an exit code of 1 typically
    // arrives as 256. Comparing it with zero is sound; comparing it with a particular exit code
    // would need WEXITSTATUS.
    output.status = pclose(pipe);
#endif
    return output;
}

// A fresh folder under the temporary directory, removed with the fixture.
class PdfDocuments : public ::testing::Test {
  protected:
    // A skip raised in SetUp() keeps the test body from running, so the tests below may use these
    // three tools without checking again. MP_PDFFONTS is not among them and is checked where it is
    // used.
    void SetUp() override {
        if (std::string(MP_QPDF).empty() || std::string(MP_PDFTOTEXT).empty() ||
            std::string(MP_PDFINFO).empty()) {
            GTEST_SKIP() << "qpdf and poppler-utils are needed";
        }
    }

    // Writes the bytes under `name`, replacing a file already saved under that name, and returns
    // the path in single quotes, ready to be put into a command line. The result is therefore for
    // run() and its helpers, not for opening the file directly.
    std::string save(const std::string& name, const PdfBytes& bytes) const {
        const std::filesystem::path path = folder_ / name;
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // a tool opens the file.
        std::ofstream(path, std::ios::binary) << bytes;
        return "'" + path.string() + "'";
    }

    testing::TempFolder folder_;
};

std::vector<Question> nine_questions() {
    const std::vector<std::array<int, 2>> operands{{12, 7}, {5, 5}, {6, 7},  {84, 7}, {3, 9},
                                                   {40, 2}, {9, 8}, {77, 1}, {13, 6}};
    std::vector<Question> list;
    for (const auto& [a, b] : operands) {
        list.push_back(test::plain_question(a, "+", b));
    }
    return list;
}

std::string without_spaces(std::string text) {
    // Only the space character goes; line breaks stay, so a needle matches only within one line of
    // the extracted text.
    std::erase(text, ' ');
    return text;
}

// True when every needle occurs in `text`, each after the one before it. Spaces are left out
// of the comparison: poppler rebuilds them from the gaps between glyphs and drops those it
// takes for letter spacing (as in "5 + 5 =" set in evenly spaced glyphs).
::testing::AssertionResult in_order(const std::string& raw_text,
                                    const std::vector<std::string>& needles) {
    const std::string text = without_spaces(raw_text);
    std::size_t at = 0;
    for (const std::string& raw_needle : needles) {
        const std::string needle = without_spaces(raw_needle);
        const std::size_t found = text.find(needle, at);
        if (found == std::string::npos) {
            return ::testing::AssertionFailure()
                   << "\"" << needle << "\" missing after offset " << at << " in:\n"
                   << text;
        }
        // Searching on from behind the match makes a repeated needle need a second occurrence:
        // "ab" followed by "b" fails on the text "ab", because the search for "b" starts at offset
        // 2.
        at = found + needle.size();
    }
    return ::testing::AssertionSuccess();
}

bool passes_qpdf_check(const std::string& file) {
    // qpdf exits with a nonzero code for warnings as well as errors, so a file it merely warns
    // about fails here too. The redirection takes its messages into the captured text instead of
    // the test's own output.
    return run(std::string(MP_QPDF) + " --check " + file + " 2>&1").status == 0;
}

int page_count(const std::string& file) {
    // std::stoi ignores the line break after the number. If qpdf printed no number it throws,
    // which fails the calling test.
    return std::stoi(run(std::string(MP_QPDF) + " --show-npages " + file).text);
}

// pdftotext's reading of the file; `options` picks pages and the mode.
std::string text_of(const std::string& file, const std::string& options = "-layout") {
    // The final "-" makes pdftotext write to standard output, where run() can read it, instead of
    // to a text file beside the PDF.
    return run(std::string(MP_PDFTOTEXT) + " " + options + " " + file + " -").text;
}

TEST_F(PdfDocuments, BothDocumentsAreValidPdfWithTextInReadingOrder) {
    std::ostringstream console;
    const PDFGenerator generator(console);
    const auto questions = nine_questions();
    const std::string worksheet =
        save("w.pdf", generator.generate_worksheet(questions, "测试学生"));
    const std::string answers = save("a.pdf", generator.generate_answer_sheet(questions));

    for (const std::string& file : {worksheet, answers}) {
        EXPECT_TRUE(passes_qpdf_check(file)) << file;
    }
    std::vector<std::string> expected{"数学练习题", "姓名: 测试学生", "班级: __________",
                                      "日期: __________", "得分: __________"};
    for (const Question& question : questions) expected.push_back(question.text());
    EXPECT_TRUE(in_order(text_of(worksheet), expected));
    expected = {"数学答案卡", "日期: __________", "得分: __________"};
    for (std::size_t i = 0; i < questions.size(); ++i) {
        expected.push_back(std::to_string(i + 1) + ". " + to_decimal(questions[i].answer()));
    }
    EXPECT_TRUE(in_order(text_of(answers), expected));

    // The spaces are real characters of the text, as content-stream order shows.
    EXPECT_THAT(text_of(worksheet, "-raw"), HasSubstr("5 + 5 ="));

    const std::string info = run(std::string(MP_PDFINFO) + " " + worksheet).text;
    EXPECT_THAT(info, HasSubstr("数学练习题"));
    EXPECT_THAT(info, HasSubstr("数学练习题生成工具"));
    EXPECT_THAT(info, HasSubstr("595.276 x 841.89 pts (A4)"));
    EXPECT_THAT(info, ::testing::Not(HasSubstr("CreationDate")));
    EXPECT_THAT(run(std::string(MP_PDFINFO) + " " + answers).text, HasSubstr("数学答案卡"));
    if (!std::string(MP_PDFFONTS).empty() && generator.chinese_font() == "WQY Zenhei") {
        // Embedded subsets of the chosen face: "emb sub uni" all "yes".
        EXPECT_THAT(run(std::string(MP_PDFFONTS) + " " + worksheet).text,
                    ::testing::ContainsRegex("WenQuanYiZenHei .* yes yes yes"));
    }
}

TEST_F(PdfDocuments, SameQuestionsGiveTheSameBytes) {
    std::ostringstream console;
    const PDFGenerator generator(console);
    const auto questions = nine_questions();
    // Both calls go to one generator, so anything the first call left behind that changed the
    // output would show up here.
    EXPECT_EQ(generator.generate_worksheet(questions), generator.generate_worksheet(questions));
    EXPECT_EQ(generator.generate_answer_sheet(questions),
              generator.generate_answer_sheet(questions));
}

TEST_F(PdfDocuments, HelveticaFallbackStillGivesBothDocuments) {
    std::ostringstream console;
    const PDFGenerator generator(console, std::make_shared<testing::NoFonts>());
    // An assertion that ends the test: with another font chosen, the checks below would say
    // nothing about the fallback.
    ASSERT_EQ(generator.chinese_font(), "Helvetica");
    const auto questions = nine_questions();
    const std::string worksheet = save("w.pdf", generator.generate_worksheet(questions));
    const std::string answers = save("a.pdf", generator.generate_answer_sheet(questions));
    for (const std::string& file : {worksheet, answers}) {
        EXPECT_TRUE(passes_qpdf_check(file)) << file;
    }
    // Characters Helvetica lacks come from an installed font that has them.
    EXPECT_TRUE(in_order(text_of(worksheet), {"数学练习题", "姓名: __________", "12 + 7 ="}));
    EXPECT_TRUE(in_order(text_of(answers), {"数学答案卡", "1. 19", "9. 19"}));
}

TEST_F(PdfDocuments, OddTextsStillGiveValidDocuments) {
    std::ostringstream console;
    const PDFGenerator generator(console);
    const std::vector<std::string> names{
        std::string("bad \xFF\xFE bytes and a \0 NUL", 25),
        "line\nbreak\tand tab",
        "عربي 123 مرحبا",
        "emoji 😀 and e\u0301 (combining)",
        "🌟小明🌟",
        std::string(3000, '9'),
    };
    auto questions = nine_questions();
    for (const std::string& name : names) {
        // Twice at one size: an emoji shown again on a page must not list its image again in
        // the page's resources (a dictionary with a repeated key, which qpdf reports).
        questions[0] = test::text_question(name, "19");
        questions[1] = test::text_question(name, "10");
        const std::string worksheet =
            save("w.pdf", generator.generate_worksheet(questions, name, "三班"));
        EXPECT_TRUE(passes_qpdf_check(worksheet)) << name.substr(0, 20);
        const std::vector<Sheet> sheet{{questions, name, ""}};
        EXPECT_TRUE(passes_qpdf_check(save("a.pdf", generator.generate_answer_sheets(sheet))))
            << name.substr(0, 20);
    }
}

TEST_F(PdfDocuments, LongListContinuesOnFurtherPages) {
    std::ostringstream console;
    const PDFGenerator generator(console);
    std::vector<Question> questions;
    for (int i = 1; i <= 300; ++i) {
        questions.push_back(test::plain_question(i, "+", 1));
    }
    const std::string worksheet = save("w.pdf", generator.generate_worksheet(questions));
    EXPECT_EQ(page_count(worksheet), 5);  // 60 on page one, 68 on each further page
    const std::string last = text_of(worksheet, "-f 5 -l 5 -layout");
    EXPECT_THAT(last, HasSubstr("300 + 1 ="));
    EXPECT_THAT(last, ::testing::Not(HasSubstr("数学练习题")));
}

TEST_F(PdfDocuments, ClassSetsPutEachSheetOnItsOwnPages) {
    std::ostringstream console;
    const PDFGenerator generator(console);
    const auto questions = nine_questions();

    // One sheet is exactly the single document.
    EXPECT_EQ(generator.generate_worksheets({{questions, "张三", "一班"}}),
              generator.generate_worksheet(questions, "张三", "一班"));
    EXPECT_EQ(generator.generate_answer_sheets({{questions, "", ""}}),
              generator.generate_answer_sheet(questions));

    const std::vector<Sheet> sheets{{questions, "张三", "一班"}, {questions, "李四", ""}};
    const std::string worksheets = save("w.pdf", generator.generate_worksheets(sheets));
    const std::string cards = save("a.pdf", generator.generate_answer_sheets(sheets));
    for (const std::string& file : {worksheets, cards}) {
        EXPECT_EQ(page_count(file), 2);
    }
    // The second sheet has an empty class, so its page shows the blank line and not the class of
    // the sheet before it.
    EXPECT_TRUE(in_order(text_of(worksheets, "-f 2 -l 2 -layout"),
                         {"数学练习题", "姓名: 李四", "班级: __________", "12 + 7 ="}));
    EXPECT_TRUE(
        in_order(text_of(cards, "-f 2 -l 2 -layout"),
                 {"数学答案卡", "日期: __________", "得分: __________", "姓名: 李四", "1. 19"}));
    // An empty list of sheets is refused with an error rather than giving a document without
    // pages, and so is a second argument of 0.
    EXPECT_THROW(generator.generate_worksheets({}), DocumentError);
    EXPECT_THROW(generator.generate_answer_sheets(sheets, 0), DocumentError);
}

// A big sheet has its two documents written side by side, each with fonts of its own; the bytes
// are those written one after the other, in the document face and in the installed fonts alike.
TEST(SideBySide, BigSheetGivesTheSameBytesAsOneDocumentAfterTheOther) {
    GenerationOptions options;
    options.numbers.fractions = FractionKind::mixed;
    RandomSource random(7);
    const QuestionPlan plan(options, {"+", "-", "×", "÷"}, 1, 5);
    const std::vector<Question> questions = plan.draw_questions(3000, random);
    ASSERT_GE(questions.size(), side_by_side_questions);
    std::ostringstream console;
    for (const auto& generator :
         {std::make_shared<PDFGenerator>(console),
          std::make_shared<PDFGenerator>(console, std::make_shared<testing::NoFonts>())}) {
        SCOPED_TRACE(generator->chinese_font());
        const DocumentPair both = generator->generate_both(questions, "小明", "三年级一班");
        EXPECT_TRUE(both.worksheet ==
                    generator->generate_worksheet(questions, "小明", "三年级一班"));
        EXPECT_TRUE(both.answer_card == generator->generate_answer_sheet(questions));
    }
}

TEST(SideBySide, EitherStepsFailureComesOutAfterBothAreDone) {
    // Each step takes a turn at failing, so the outcome may not depend on which of the two throws.
    for (const std::size_t failing : {0U, 1U}) {
        std::array<bool, 2> done{};
        EXPECT_THROW(run_steps(2, true,
                               [&](std::size_t step) {
                                   // Recorded before the throw, so the failing step counts as done
                                   // too. Each step writes its own array element, which stays free
                                   // of a data race even if the steps run on different threads.
                                   done[step] = true;
                                   if (step == failing) throw std::runtime_error("failed");
                               }),
                     std::runtime_error);
        // Checked after the exception has come out: with step 0 failing, step 1 must still have
        // run. The steps also hold a reference to `done`, so none may still be running once
        // run_steps() has returned or thrown.
        EXPECT_TRUE(done[0] && done[1]);
    }
}

}  // namespace
}  // namespace mathpractice
