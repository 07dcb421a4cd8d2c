// Every preset's coded worksheet carries a QR code that a 200 dpi scan reads: zbar finds it in
// the page rendered at 200 dpi, the scan side finds the 编号 in it, and its text alone makes the
// same sheet again on a machine whose gradebook does not know the code.

#ifndef _WIN32

#include "cli/cli_in_process.hpp"
#include "commands/presets.hpp"
#include "scan/page_code.hpp"
#include "scan/scan_input.hpp"
#include "support/pdf_pages.hpp"
#include "support/qr_reader.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <regex>

namespace mathpractice {
namespace {

namespace fs = std::filesystem;
using cli::CliResult;

constexpr double a4_width_points = 210.0 * 72.0 / 25.4;

TEST(PresetQr, EveryPresetsCodeReadsAt200Dpi) {
    const std::optional<fs::path> folder = preset_directory();
    ASSERT_TRUE(folder);
    const std::vector<PresetEntry> presets = list_presets(*folder);
    ASSERT_GT(presets.size(), 10u);
    testing::TempFolder temp;
    const fs::path worksheet = temp.path() / "worksheet.pdf";
    const fs::path again = temp.path() / "again.pdf";
    for (const PresetEntry& preset : presets) {
        SCOPED_TRACE(preset.name);
        const fs::path book = temp.path() / (preset.name + ".sqlite");
        const fs::path elsewhere = temp.path() / (preset.name + "-elsewhere.sqlite");
        const CliResult made =
            cli::run({"--preset", preset.name, "--name", "张三", "--seed", "18446744073709551615",
                      "--json", "--worksheet", worksheet.string(), "--gradebook", book.string()});
        ASSERT_EQ(made.status, 0) << made.err;
        std::smatch found;
        ASSERT_TRUE(
            std::regex_search(made.out, found, std::regex(R"re("code": "([2-9A-Z]{9})")re")));
        const std::string code = found[1];

        const std::vector<std::string> texts = testing::qr_texts(worksheet, 1, 200);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].substr(0, texts[0].find('\n')), code);
        EXPECT_NE(texts[0].find("\npreset=" + preset.name), std::string::npos) << texts[0];

        const cv::Mat page = scan::read_scan_pages(worksheet).at(0);
        EXPECT_EQ(scan::find_page_code(page, a4_width_points).code, code);

        const CliResult remade = cli::run({"--from-code", texts[0], "--name", "张三", "--worksheet",
                                           again.string(), "--gradebook", elsewhere.string()});
        ASSERT_EQ(remade.status, 0) << remade.err;
        EXPECT_EQ(testing::pdf_pages(again), testing::pdf_pages(worksheet));
    }
}

}  // namespace
}  // namespace mathpractice

#endif
