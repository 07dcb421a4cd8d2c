// Registering real font files and the acceptance test, on the fonts that set-up installs
// (WenQuanYi Zen Hei, DejaVu Sans); a test whose font is missing is skipped.
#include "documents/pdf_generator.hpp"
#include "documents/system_font_environment.hpp"
#include "questions/math_question.hpp"
#include "support/text_question.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <sstream>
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

// The machine as it is, but with WINDIR pointing where the test says.
class WithWindir final : public FontEnvironment {
  public:
    WithWindir(std::shared_ptr<FontEnvironment> machine, std::string windir)
        : machine_(std::move(machine)), windir_(std::move(windir)) {}
    OperatingSystem operating_system() const override { return machine_->operating_system(); }
    std::optional<std::string> environment_variable(const std::string& name) const override {
        if (name == "WINDIR") return windir_;
        return machine_->environment_variable(name);
    }
    bool path_exists(const std::string& path) const override { return machine_->path_exists(path); }
    void register_font(const FontCandidate& candidate) override {
        machine_->register_font(candidate);
    }
    void test_paragraph(const std::string& font_name, const std::string& text,
                        double size) override {
        machine_->test_paragraph(font_name, text, size);
    }

  private:
    std::shared_ptr<FontEnvironment> machine_;
    std::string windir_;
};

// Every occurrence of `from` in `text`, in one byte and in two-byte (UTF-16BE) form, replaced
// by `to` of the same length.
std::string renamed(std::string text, const std::string& from, const std::string& to) {
    const auto wide = [](const std::string& ascii) {
        std::string utf16;
        for (const char c : ascii) utf16 += {'\0', c};
        return utf16;
    };
    for (const auto& [old_name, new_name] :
         {std::pair{from, to}, std::pair{wide(from), wide(to)}}) {
        for (std::size_t at = 0; (at = text.find(old_name, at)) != std::string::npos;) {
            text.replace(at, old_name.size(), new_name);
        }
    }
    return text;
}

// A copy of an installed font (as a newer version of it would be: same family, its own
// PostScript name) placed where the WINDIR candidate looks. It is accepted, and the documents
// embed glyphs of the copy, never of the installed namesake; characters the copy lacks still
// come from the installed fonts.
TEST(SystemFonts, CopyOfAnInstalledFontIsAcceptedAndEmbedded) {
    if (!std::filesystem::exists(zenhei)) GTEST_SKIP() << zenhei << " is not installed";
    const std::filesystem::path windir = std::filesystem::temp_directory_path() /
                                         ("mp-windir-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(windir / "Fonts");
    {
        std::ifstream in(zenhei, std::ios::binary);
        const std::string font{std::istreambuf_iterator<char>(in), {}};
        std::ofstream(windir / "Fonts" / "msyh.ttc", std::ios::binary)
            << renamed(font, "WenQuanYiZenHei", "WenQuanYiZenHeX");
    }
    const auto fonts = make_font_registry();
    std::ostringstream console;
    const PDFGenerator generator(
        console, std::make_shared<WithWindir>(system_font_environment(fonts), windir.string()),
        fonts);
    EXPECT_EQ(generator.chinese_font(), "Microsoft YaHei Env") << console.str();

    // U+1E9E is in DejaVu Sans but not in WenQuanYi Zen Hei.
    const std::vector<Question> questions{test::plain_question(12, "+", 7)};
    const PdfBytes worksheet = generator.generate_worksheet(questions, "小明\u1E9E", "三班");
    EXPECT_THAT(worksheet, HasSubstr("+WenQuanYiZenHeX"));
    EXPECT_THAT(worksheet, ::testing::Not(HasSubstr("+WenQuanYiZenHei")));
    EXPECT_THAT(worksheet, HasSubstr("+DejaVuSans"));
    std::filesystem::remove_all(windir);
}

}  // namespace
}  // namespace mathpractice
