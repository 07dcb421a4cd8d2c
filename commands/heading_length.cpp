#include "commands/heading_length.hpp"

#include "documents/sectioned_sheet.hpp"
#include "documents/sheet_content.hpp"
#include "documents/text_wrap.hpp"

#include <cmath>
#include <string>

namespace mathpractice {
namespace {

// "{what}太长：最多大约 N 个字，…", naming the title or the section by its place only: the text
// itself is too long to show. `room` is what the text may take, in Chinese characters.
Message too_long(const std::string& what, double room, std::string_view text) {
    const auto most = static_cast<long long>(std::floor(room));
    const auto length = static_cast<long long>(std::ceil(layout::full_width_ems(text)));
    return Message{MessageKind::error, "错误",
                   what + "太长：最多大约 " + std::to_string(most) + " 个字，这里大约有 " +
                       std::to_string(length) + " 个字（两个字母或数字算一个字）"};
}

}  // namespace

std::optional<Message> heading_length_refusal(const SheetDescription& description) {
    // The answer card's title adds its own words to the sheet's, on the same lines.
    SectionedSheet titled;
    titled.title = description.title;
    const double card_words = layout::full_width_ems(sectioned_answer_card_title(titled)) -
                              layout::full_width_ems(sectioned_worksheet_title(titled));
    const auto limit = static_cast<double>(heading_character_limit());
    if (!description.title.empty() && !fits_as_heading(sectioned_answer_card_title(titled))) {
        return too_long("标题", limit - card_words, description.title);
    }
    for (std::size_t i = 0; i < description.sections.size(); ++i) {
        const std::string& heading = description.sections[i].heading;
        if (!fits_as_heading(heading)) {
            return too_long("第 " + std::to_string(i + 1) + " 节的标题", limit, heading);
        }
    }
    return std::nullopt;
}

}  // namespace mathpractice
