// Long sheet titles and section headings end to end: wrapped at 8 points onto a few lines of the
// worksheet, and refused with the length that fits when even three lines cannot hold them.
#include "cli_in_process.hpp"

#include "support/pdftotext.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace mathpractice::cli {
namespace {

std::string repeated(const std::string& text, std::size_t times) {
    std::string all;
    for (std::size_t i = 0; i < times; ++i) all += text;
    return all;
}

void write_sheet(const std::filesystem::path& file, const std::string& title,
                 const std::string& heading) {
    std::ofstream(file) << "title = \"" << title << "\"\n[[section]]\nheading = \"" << heading
                        << "\"\nops = \"+\"\ncount = 4\n";
}

struct TextLine {
    double height = 0;
    std::string text;
};

// The lines that pdftotext finds above the information row, with their heights in points.
std::vector<TextLine> title_lines(const std::filesystem::path& pdf) {
    const std::string boxes = mathpractice::testing::pdftotext_output(pdf, "-bbox-layout");
    const std::regex line(R"re(<line xMin="[^"]*" yMin="([^"]*)" xMax="[^"]*" yMax="([^"]*)">)re");
    const std::regex word(R"re(<word [^>]*>([^<]*)</word>)re");
    std::vector<TextLine> lines;
    for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), line);
         it != std::sregex_iterator(); ++it) {
        const std::size_t end = boxes.find("</line>", static_cast<std::size_t>(it->position()));
        const std::string inside = boxes.substr(static_cast<std::size_t>(it->position()),
                                                end - static_cast<std::size_t>(it->position()));
        TextLine found{std::stod((*it)[2]) - std::stod((*it)[1]), ""};
        for (auto w = std::sregex_iterator(inside.begin(), inside.end(), word);
             w != std::sregex_iterator(); ++w) {
            found.text += (*w)[1];
        }
        if (found.text.starts_with("姓名")) break;
        lines.push_back(found);
    }
    return lines;
}

// 200 characters, Chinese and English, whose one line at 22 points would have to shrink to
// about 3 points.
TEST(CliTitles, TwoHundredCharacterTitleStandsAtEightPointsOnSeveralLines) {
    mathpractice::testing::TempFolder folder;
    const std::string title =
        repeated("三年级口算练习", 15) + repeated("Practice makes perfect ", 4) + "abc";
    ASSERT_EQ(title.size() - 105 * 2, 200U);  // 105 Chinese characters of three bytes
    const auto sheet = folder.path() / "sheet.toml";
    write_sheet(sheet, title, "一、口算");
    const auto worksheet = folder.path() / "w.pdf";
    const CliResult result =
        run({"--sheet", sheet.string(), "--seed", "1", "--worksheet", worksheet.string()});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<TextLine> lines = title_lines(worksheet);
    if (lines.empty()) GTEST_SKIP() << "pdftotext is not available";
    EXPECT_GE(lines.size(), 2U);
    EXPECT_LE(lines.size(), 3U);
    std::string all;
    for (const TextLine& each : lines) {
        EXPECT_GE(each.height, 8.0) << each.text;  // the line of an 8-point font, at least
        all += each.text;
    }
    std::string expected = title;
    std::erase(expected, ' ');
    EXPECT_EQ(all, expected);
}

// Too long for three lines: refused before any file is written, telling the length that fits.
TEST(CliTitles, TitleOrHeadingTooLongForThreeLinesIsRefused) {
    struct Case {
        std::string title;
        std::string heading;
        std::string message;
    };
    const std::vector<Case> cases{
        {repeated("练", 300), "一、口算", "标题太长：最多大约 184 个字，这里大约有 300 个字"},
        {repeated("练", 185), "", "标题太长：最多大约 184 个字"},  // with "（答案卡）", four lines
        {std::string(300'000, 'T'), "", "标题太长：最多大约 184 个字，这里大约有 150000 个字"},
        {"口算", repeated("练", 190), "第 1 节的标题太长：最多大约 189 个字"},
    };
    mathpractice::testing::TempFolder folder;
    const auto sheet = folder.path() / "sheet.toml";
    const auto worksheet = folder.path() / "w.pdf";
    const auto answers = folder.path() / "a.pdf";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        write_sheet(sheet, c.title, c.heading);
        const CliResult result = run({"--sheet", sheet.string(), "--worksheet", worksheet.string(),
                                      "--answers", answers.string()});
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err.substr(0, 300);
        EXPECT_LT(result.err.size(), 1000U);  // the text itself is not repeated
        EXPECT_FALSE(std::filesystem::exists(worksheet));
        EXPECT_FALSE(std::filesystem::exists(answers));
    }
    // At the limit it is printed.
    write_sheet(sheet, repeated("练", 184), repeated("习", 189));
    EXPECT_EQ(run({"--sheet", sheet.string(), "--worksheet", worksheet.string()}).status, 0);
}

}  // namespace
}  // namespace mathpractice::cli
