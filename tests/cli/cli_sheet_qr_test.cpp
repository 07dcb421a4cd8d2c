// The QR code on every page of a coded sheet, read back from the rendered pages, and the sheet
// made again from its text on a machine whose gradebook does not know the code.

#ifndef _WIN32

#include "cli_in_process.hpp"

#include "support/pdf_pages.hpp"
#include "support/qr_reader.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <regex>

namespace mathpractice::cli {
namespace {

namespace fs = std::filesystem;
using mathpractice::testing::pdf_pages;
using mathpractice::testing::qr_texts;
using mathpractice::testing::TempFolder;
using mathpractice::testing::write_text;

// Makes coded sheets for two pupils, reads the QR codes back from the PDF pages and feeds their
// text to --from-code. The codes in the JSON are the reference: codes_in lists them in output
// order, and first_line takes the code from the head of a QR text to compare with them. Two
// gradebook paths stand for two machines: class_set records in one, while the remake and the
// damaged texts run against the other, which has no record of the sheets. Each test that needs the
// class set must call class_set first, since the fixture itself only writes the names file.
std::vector<std::string> codes_in(const std::string& json) {
    std::vector<std::string> codes;
    const std::regex code(R"re("code": "([2-9A-Z]{9})")re");
    for (std::sregex_iterator it(json.begin(), json.end(), code), end; it != end; ++it) {
        codes.push_back((*it)[1]);
    }
    return codes;
}

// A text without a line break comes back whole, because find then gives npos and substr takes
// everything.
std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

class CliSheetQr : public ::testing::Test {
  protected:
    CliSheetQr() { write_text(names, "张三\n李四\n"); }
    // The list is taken by value, so the gradebook option is added to a copy; the caller picks the
    // machine by picking the book.
    std::vector<std::string> with(const fs::path& book, std::vector<std::string> arguments) const {
        arguments.insert(arguments.end(), {"--gradebook", book.string()});
        return arguments;
    }
    // The two pupils' sheets of 100 questions, two pages each, in one worksheet and one card.
    std::string class_set() const {
        const CliResult result =
            run(with(gradebook, {"--names", names.string(), "--class", "三年级二班", "--count",
                                 "100", "--seed", "11", "--json", "--worksheet", worksheet.string(),
                                 "--answers", answers.string()}));
        EXPECT_EQ(result.status, 0) << result.err;
        return result.out;
    }

    TempFolder folder;
    fs::path gradebook = folder.path() / "gradebook.sqlite";
    fs::path elsewhere = folder.path() / "other-machine.sqlite";
    fs::path names = folder.path() / "names.txt";
    fs::path worksheet = folder.path() / "worksheet.pdf";
    fs::path answers = folder.path() / "answers.pdf";
};

TEST_F(CliSheetQr, EveryPageCarriesItsSheetsCodeAndHowToMakeItAgain) {
    const std::vector<std::string> codes = codes_in(class_set());
    ASSERT_EQ(codes.size(), 2u);
    for (const fs::path& document : {worksheet, answers}) {
        for (int page = 1; page <= 4; ++page) {
            SCOPED_TRACE(document.filename().string() + " page " + std::to_string(page));
            const std::vector<std::string> texts = qr_texts(document, page);
            ASSERT_EQ(texts.size(), 1u);
            // Pages 1 and 2 belong to pupil 0, pages 3 and 4 to pupil 1: page 3 gives (3 - 1) / 2
            // = 1. The same number is the place expected in the QR text, which counts from 0.
            const std::size_t pupil = static_cast<std::size_t>(page - 1) / 2;
            const std::string& text = texts[0];
            EXPECT_EQ(first_line(text), codes[pupil]);
            EXPECT_NE(text.find("\nv=" MP_PROJECT_VERSION "\nseed=11\nplace=" +
                                std::to_string(pupil) + "\nform=class-grid\n"),
                      std::string::npos)
                << text;
            // The QR text must not give away the pupil's name, which is why a remake has to be
            // told it with --name.
            EXPECT_EQ(text.find(pupil == 0 ? "张三" : "李四"), std::string::npos) << text;
        }
    }
}

TEST_F(CliSheetQr, AnUncodedSheetHasNoQrCode) {
    ASSERT_EQ(run({"--seed", "3", "--worksheet", worksheet.string()}).status, 0);
    EXPECT_TRUE(qr_texts(worksheet, 1).empty());
}

// Another machine: its gradebook is empty, the QR code's text alone makes the same sheet.
TEST_F(CliSheetQr, FromCodeMakesTheSheetAgainFromTheQrText) {
    const std::string json = class_set();
    // Page 3 is the first page of the second pupil's sheet, so the remake has to honour place=1
    // and not just the seed.
    const std::vector<std::string> texts = qr_texts(worksheet, 3);
    ASSERT_EQ(texts.size(), 1u);
    const fs::path again = folder.path() / "again.pdf";
    const fs::path again_answers = folder.path() / "again-answers.pdf";
    const CliResult made =
        run(with(elsewhere, {"--from-code", texts[0], "--name", "李四", "--json", "--worksheet",
                             again.string(), "--answers", again_answers.string()}));
    ASSERT_EQ(made.status, 0) << made.err;
    // The JSON of the single sheet must appear word for word inside that of the class set. Its
    // last character is dropped because the line end after a lone sheet need not follow it there.
    EXPECT_NE(json.find(made.out.substr(0, made.out.size() - 1)), std::string::npos) << made.out;
    // The second pupil's two pages, QR code and all.
    for (const auto& [original, remade] : {std::pair{worksheet, again}, {answers, again_answers}}) {
        const std::vector<std::string> pages = pdf_pages(original);
        ASSERT_EQ(pages.size(), 4u);
        // The count of four asserted above keeps begin() + 2 within the vector; what is left is
        // pages 3 and 4.
        EXPECT_EQ(pdf_pages(remade), std::vector<std::string>(pages.begin() + 2, pages.end()));
        EXPECT_EQ(qr_texts(remade, 1), qr_texts(original, 3));
        EXPECT_EQ(qr_texts(remade, 2), qr_texts(original, 4));
    }
}

TEST_F(CliSheetQr, ADamagedQrTextIsRefused) {
    class_set();
    const std::string text = qr_texts(worksheet, 1).at(0);
    std::string wrong_check = text;
    // Changes the ninth and last character of the code. An A becomes B and anything else becomes
    // A, so the character differs from the original and still fits the code's alphabet.
    wrong_check[8] = wrong_check[8] == 'A' ? 'B' : 'A';
    struct Case {
        std::string text;
        std::string says;
    };
    // The first text has a wrong code, and the second keeps a good code but a seed that is not a
    // number. The third is cut before the settings and is otherwise sound, so it fails only
    // because this gradebook does not know the code either.
    const std::vector<Case> cases{
        {wrong_check, "二维码的文字有误：编号“"},
        {text.substr(0, text.find("\nseed=")) + "\nseed=x\nplace=0", "二维码的文字有误："},
        {text.substr(0, text.find("\nform=")), "它的二维码里也没有设置，无法重做"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const CliResult result = run(with(elsewhere, {"--from-code", c.text, "--json"}));
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "");
    }
}

}  // namespace
}  // namespace mathpractice::cli

#endif
