/*
 * Keeps a list of sections with one selected and turns a section into a line of text for display.
 * Every change keeps two rules: the list has at least one section, and selected_ is a valid index
 * into it. selected_section and store index without a check and rely on this. The changing calls
 * that return a bool give false and leave the sheet untouched when they cannot act.
 */
#include "app/sheet_editor.hpp"

#include "commands/section_settings.hpp"

#include <utility>
#include <vector>

namespace mathpractice {

SheetEditor::SheetEditor() { sheet_.sections.emplace_back(); }

void SheetEditor::replace(SheetDescription sheet) {
    // An empty list is filled and the index reset at once, as the old selection may lie past the
    // end of the new list.
    sheet_ = std::move(sheet);
    if (sheet_.sections.empty()) sheet_.sections.emplace_back();
    selected_ = 0;
}

void SheetEditor::store(SheetSectionSettings section) {
    sheet_.sections[selected_] = std::move(section);
}

void SheetEditor::set_title(std::string title) { sheet_.title = std::move(title); }

// Sets the sheet's own page only; pages held by existing sections stay as they are, and add copies
// this one into a new section.
void SheetEditor::set_page(const PageSettings& page) { sheet_.page = page; }

void SheetEditor::select(std::size_t index) {
    if (index < sheet_.sections.size()) selected_ = index;
}

bool SheetEditor::insert_after_selected(SheetSectionSettings section) {
    if (sheet_.sections.size() >= max_sheet_sections) return false;
    // With sections A, B, C and B selected (index 1), the new one goes in at index 2, before C,
    // and becomes the selection.
    const auto at = sheet_.sections.begin() + static_cast<std::ptrdiff_t>(selected_) + 1;
    sheet_.sections.insert(at, std::move(section));
    ++selected_;
    return true;
}

bool SheetEditor::add() {
    SheetSectionSettings fresh;
    fresh.page = sheet_.page;
    return insert_after_selected(std::move(fresh));
}

// The parameter is taken by value, so the copy is complete before the insertion moves the list's
// elements.
bool SheetEditor::duplicate() { return insert_after_selected(selected_section()); }

bool SheetEditor::remove() {
    // Refusing the last section keeps the list from becoming empty.
    if (sheet_.sections.size() <= 1) return false;
    sheet_.sections.erase(sheet_.sections.begin() + static_cast<std::ptrdiff_t>(selected_));
    // The index now points at the section that followed. Removing index 2 of three leaves two, so
    // it steps back to 1; removing index 0 keeps 0.
    if (selected_ >= sheet_.sections.size()) selected_ = sheet_.sections.size() - 1;
    return true;
}

bool SheetEditor::move_up() {
    if (selected_ == 0) return false;
    // The index moves with the section, so the selection follows the content and not the position.
    std::swap(sheet_.sections[selected_], sheet_.sections[selected_ - 1]);
    --selected_;
    return true;
}

bool SheetEditor::move_down() {
    if (selected_ + 1 >= sheet_.sections.size()) return false;
    std::swap(sheet_.sections[selected_], sheet_.sections[selected_ + 1]);
    ++selected_;
    return true;
}

bool SheetEditor::single_plain_section() const {
    // The section's own heading is not considered, so a single section with a heading still
    // counts.
    return sheet_.sections.size() == 1 && sheet_.title.empty();
}

namespace {

std::string operations(const GenerateSettings& settings) {
    std::string text;
    // Adds the space only between symbols, so addition and division give "+ ÷" with no space at
    // either end.
    const auto put = [&text](bool on, const char* symbol) {
        if (!on) return;
        if (!text.empty()) text += ' ';
        text += symbol;
    };
    put(settings.add, "+");
    put(settings.subtract, "−");
    put(settings.multiply, "×");
    put(settings.divide, "÷");
    return text.empty() ? std::string("未选运算") : text;
}

// The kinds of question beyond the plain ones, as the 更多选项 name them.
std::vector<std::string> kinds(const SheetSectionSettings& section) {
    // The order of the checks is the order in the summary line.
    const GenerationOptions& options = section.options;
    std::vector<std::string> names;
    if (options.steps >= 2) names.emplace_back("两步计算");
    if (options.blank) names.emplace_back("填空");
    if (options.compare) names.emplace_back("比较大小");
    if (options.numbers.decimals > 0) {
        names.push_back(std::to_string(options.numbers.decimals) + "位小数");
    }
    switch (options.numbers.fractions) {
        case FractionKind::none:
            break;
        case FractionKind::same:
            names.emplace_back("同分母分数");
            break;
        case FractionKind::different:
            names.emplace_back("异分母分数");
            break;
        case FractionKind::mixed:
            names.emplace_back("带分数");
            break;
    }
    // The division rule is named only while division is switched on; it may still be set in the
    // options when it has no effect on the line.
    if (section.settings.divide && options.division == DivisionRule::remainder) {
        names.emplace_back("有余数");
    }
    if (section.settings.divide && options.division == DivisionRule::table) {
        names.emplace_back("表内除法");
    }
    if (section.vertical) names.emplace_back("竖式");
    if (options.unique) names.emplace_back("不重复");
    return names;
}

}  // namespace

std::string section_summary(const SheetSectionSettings& section) {
    const GenerateSettings& settings = section.settings;
    std::string line = section.heading.empty() ? "（无标题）" : section.heading;
    // Count and limits are kept as texts and go in as they stand, so a half-typed number also
    // shows.
    line += " · " + settings.count_text + " 题 · " + operations(settings);
    if (settings.digits_choice != "不限制") line += " · " + settings.digits_choice;
    line += " · " + settings.min_text + " 到 " + settings.max_text;
    for (const std::string& kind : kinds(section)) line += " · " + kind;
    return line;
}

}  // namespace mathpractice
