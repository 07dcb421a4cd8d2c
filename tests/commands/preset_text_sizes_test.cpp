// Every page of a preset reads at one text size: each section sets its questions at one size,
// and two sections of the same page at different sizes look wrong, so a section whose longest
// question would shrink takes fewer columns. Over seeds 1 to 4, on both documents; an answer
// card with worked steps is left out, as its list of answers is set a size smaller than the
// steps by design.
#include "commands/presets.hpp"
#include "commands/sheet_plan.hpp"
#include "documents/page_model.hpp"
#include "documents/pdf_generator.hpp"
#include "documents/sectioned_sheet.hpp"
#include "questions/random_source.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace mathpractice {
namespace {

// The least and the most text size of the numbered questions ("12. …") of each page.
class QuestionSizes : public layout::PageSink {
  public:
    struct Range {
        double least = 1000;
        double most = 0;
    };
    void add_page(const layout::Page& page) override {
        static const std::regex numbered("^[0-9]+\\. ");
        Range range;
        for (const layout::TextRun& run : page.texts) {
            if (!std::regex_search(run.text, numbered)) continue;
            range.least = std::min(range.least, run.font_size * run.scale);
            range.most = std::max(range.most, run.font_size * run.scale);
        }
        pages.push_back(range);
    }
    std::vector<Range> pages;
};

TEST(PresetTextSizes, EveryPageOfAPresetReadsAtOneSize) {
    std::ostringstream console;
    const PDFGenerator pdf(console);
    for (const PresetEntry& preset : list_presets(MP_PRESET_SOURCE_DIR)) {
        SCOPED_TRACE(preset.name);
        const auto made = SheetPlan::make(preset.description, 1);
        ASSERT_TRUE(std::holds_alternative<SheetPlan>(made)) << std::get<Message>(made).text;
        const bool worked =
            std::any_of(preset.description.sections.begin(), preset.description.sections.end(),
                        [](const SheetSectionSettings& section) { return section.working; });
        for (const std::uint64_t seed : {1u, 2u, 3u, 4u}) {
            RandomSource random(seed);
            const SectionedSheet sheet = std::get<SheetPlan>(made).draw("张三", random);
            for (const SheetKind kind : {SheetKind::worksheet, SheetKind::answer_card}) {
                if (kind == SheetKind::answer_card && worked) continue;
                QuestionSizes sizes;
                pdf.lay_out(kind, sheet, sizes);
                for (std::size_t page = 0; page < sizes.pages.size(); ++page) {
                    const QuestionSizes::Range& range = sizes.pages[page];
                    if (range.most == 0) continue;  // a page without numbered questions
                    EXPECT_NEAR(range.least, range.most, 0.05)
                        << "seed " << seed << (kind == SheetKind::worksheet ? " 练习题" : " 答案卡")
                        << " page " << page + 1;
                }
            }
        }
    }
}

}  // namespace
}  // namespace mathpractice
