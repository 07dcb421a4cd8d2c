// Registering real font files and the acceptance test, on the fonts that set-up installs
// (WenQuanYi Zen Hei, DejaVu Sans); a test whose font is missing is skipped.
#include "documents/system_font_environment.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace mathpractice {
namespace {

using ::testing::HasSubstr;

const std::string zenhei = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";
const std::string dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::string error_of(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "(no error)";
}

TEST(SystemFonts, ChineseFaceOfACollectionRegistersAndPassesTheAcceptanceTest) {
    if (!std::filesystem::exists(zenhei)) GTEST_SKIP() << zenhei << " is not installed";
    const auto environment = system_font_environment(make_font_registry());
    environment->register_font({zenhei, "WQY Zenhei", 0});
    EXPECT_NO_THROW(environment->test_paragraph("WQY Zenhei", "测试中文", 12));
}

TEST(SystemFonts, LatinOnlyFaceIsRejectedByTheAcceptanceTest) {
    if (!std::filesystem::exists(dejavu)) GTEST_SKIP() << dejavu << " is not installed";
    const auto environment = system_font_environment(make_font_registry());
    environment->register_font({dejavu, "DejaVu", std::nullopt});
    // Pango would borrow the characters from another font; the face itself must have them.
    EXPECT_THAT(error_of([&] { environment->test_paragraph("DejaVu", "测试中文", 12); }),
                HasSubstr("U+6D4B"));
}

TEST(SystemFonts, UnusableFilesFailWithFreeTypesMessage) {
    const std::filesystem::path text_file =
        std::filesystem::temp_directory_path() / "mp-documents-not-a-font.ttc";
    std::ofstream(text_file) << "This is a text file, not a font.\n";
    struct Case {
        FontCandidate candidate;
        std::string message;
    };
    std::vector<Case> cases{
        {{text_file.string(), "Text", 0}, "unknown file format"},
        {{"/nonexistent/font.ttf", "Missing", std::nullopt}, "cannot open resource"},
    };
    if (std::filesystem::exists(zenhei)) {
        cases.push_back({{zenhei, "WQY Zenhei 9", 9}, "invalid argument"});  // no face 9
    }
    const auto environment = system_font_environment(make_font_registry());
    for (const Case& c : cases) {
        EXPECT_EQ(error_of([&] { environment->register_font(c.candidate); }), c.message)
            << c.candidate.path;
    }
    std::filesystem::remove(text_file);
}

}  // namespace
}  // namespace mathpractice
