#include "commands/sheet_file.hpp"

#include "commands/quoted_path.hpp"
#include "commands/setting_table.hpp"
#include "commands/setting_values.hpp"
#include "commands/small_file.hpp"
#include "documents/utf8_path.hpp"

#include <toml++/toml.h>

#include <algorithm>
#include <cstdint>
#include <system_error>

namespace mathpractice {
namespace {

std::string type_name(toml::node_type type) {
    // The date, time and date-time types of toml++ share the default branch.
    switch (type) {
        case toml::node_type::string:
            return "文本";
        case toml::node_type::integer:
            return "整数";
        case toml::node_type::floating_point:
            return "小数";
        case toml::node_type::boolean:
            return "true 或 false";
        case toml::node_type::array:
            return "数组";
        case toml::node_type::table:
            return "表";
        default:
            return "日期或时间";
    }
}

// A word to follow Chinese text: one that starts with a Latin letter ("true 或 false") gets a
// space before it, as Chinese and Latin text are set apart.
std::string after_chinese(std::string_view word) {
    const bool latin = !word.empty() && static_cast<unsigned char>(word.front()) < 0x80;
    std::string shown(latin ? " " : "");
    shown += word;
    return shown;
}

// What toml++'s description of a syntax error says, in Chinese: the parser's own words are
// English, so the common cases are recognised by their phrases; `at` is the character where it
// stopped (a line end there after an open quote means the closing quote is missing).
std::string syntax_problem(std::string_view description, std::string_view context, char at) {
    const auto has = [&](std::string_view phrase) {
        return description.find(phrase) != std::string_view::npos;
    };
    const bool in_string = context == "string" || context == "literal string";
    if (has("invalid utf-8")) return "这里不是有效的 UTF-8 文本";
    if (in_string && (has("end-of-file") || at == '\n' || at == '\r')) {
        return "文本少了结尾的引号";
    }
    if (in_string && has("escape sequence")) return "文本里有无法识别的转义（\\ 后面的字符）";
    if (has("control character")) return "这里不能有控制字符";
    if (has("cannot redefine existing")) return "这个键或表前面已经写过，不能再写一次";
    if (has("expected '='")) return "键的后面应为“=”";
    if (has("expected value,") || has("could not determine value type")) {
        return "这里应为一个值：整数、true 或 false，或带引号的文本";
    }
    if (has("expected a comment or whitespace") || has("value-terminator")) {
        return "一个值的后面只能是换行或注释（#）";
    }
    if (has("']'")) return "这里应为“]”";
    if (has("'}'")) return "这里应为“}”";
    if (has("expected keys, tables") || has("bare key starting character")) {
        return "这里应为一个键（如 count = 10）或 [[section]]";
    }
    if (has("leading zeroes")) return "整数不能以 0 开头";
    if (has("underscores")) return "数里的下划线只能写在两个数字之间";
    if (context == "array" && has("end-of-file")) return "数组少了结尾的“]”";
    if (has("end-of-file")) return "文件在这里意外结束";
    if (context == "boolean") return "这里应为 true 或 false";
    if (context.find("integer") != std::string_view::npos || context == "floating-point") {
        return "这里的数写得不对";
    }
    if (context == "date" || context == "time" || context == "date-time") {
        return "这里的日期或时间写得不对";
    }
    return "这里的写法不对";
}

// The byte at a line and column (both from 1, the column counting code points) of the text, or
// NUL beyond its end.
char character_at(std::string_view text, const toml::source_position& at) {
    std::size_t offset = 0;
    for (toml::source_index line = 1; line < at.line; ++line) {
        offset = text.find('\n', offset);
        if (offset == std::string_view::npos) return '\0';
        ++offset;
    }
    for (toml::source_index column = 1; column < at.column && offset < text.size(); ++column) {
        ++offset;  // a lead byte, then its continuation bytes
        while (offset < text.size() && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80) {
            ++offset;
        }
    }
    return offset < text.size() ? text[offset] : '\0';
}

// Reads one file, turning every problem into a message with its place.
class SheetReader {
  public:
    explicit SheetReader(std::string_view source) : source_(source) {}

    // The noreturn attribute lets number_text end in a call of fail without a return statement
    // after it.
    [[noreturn]] void fail(const toml::source_position& at, const std::string& what) const {
        throw SheetFileError("练习单“" + source_ + "”第 " + std::to_string(at.line) + " 行第 " +
                             std::to_string(at.column) + " 列：" + what);
    }

    // Has to run before as_string, as_boolean, as_array or as_table is dereferenced, since toml++
    // returns a null pointer from these when the node has another type.
    void expect(const toml::node& node, std::string_view key, toml::node_type type,
                std::string_view expected) const {
        if (node.type() != type) {
            fail(node.source().begin, "“" + std::string(key) + "”应为" + after_chinese(expected) +
                                          "，这里是" + after_chinese(type_name(node.type())));
        }
    }

    std::string text(const toml::node& node, std::string_view key) const {
        expect(node, key, toml::node_type::string, "文本");
        return node.as_string()->get();
    }

    bool flag(const toml::node& node, std::string_view key) const {
        expect(node, key, toml::node_type::boolean, "true 或 false");
        return node.as_boolean()->get();
    }

    // A whole number as an entry text: written as a TOML integer, or as text in the window's
    // number syntax (for numbers beyond 64 bits, full-width digits and the like).
    std::string number_text(const toml::node& node, std::string_view key) const {
        // Both forms end as the text an entry field would hold: count = 24 and count = "24" give
        // the same result. The content of a text is not judged here, so "abc" passes this step.
        if (node.is_integer()) return std::to_string(node.as_integer()->get());
        if (node.is_string()) return node.as_string()->get();
        fail(node.source().begin,
             "“" + std::string(key) + "”应为整数，这里是" + after_chinese(type_name(node.type())));
    }

    // A shared setting text; its refusal with the key in front.
    template <typename Apply>
    void setting(const toml::node& node, std::string_view key, Apply&& apply) const {
        try {
            apply();
        } catch (const SettingValueError& refusal) {
            // The refusal reads on from the quoted key, as in “carry”只接受 any、none、some, and gains
            // the place of the value in the file. Exceptions of other types pass through
            // unchanged.
            fail(node.source().begin, "“" + std::string(key) + "”" + refusal.what());
        }
    }

    SheetSectionSettings section(const toml::table& table) const;
    SheetDescription sheet(const toml::table& root) const;

  private:
    std::string source_;
};

// A section setting's value as its row of the settings table takes it: a flag as "true" or
// "false", a whole number written as a TOML integer or as text, a text as it is.
std::string setting_value(const SheetReader& reader, const toml::node& node,
                          const SectionSetting& row) {
    switch (row.form) {
        case SettingForm::flag:
            return reader.flag(node, row.key) ? "true" : "false";
        case SettingForm::number:
            return reader.number_text(node, row.key);
        case SettingForm::text:
            break;
    }
    return reader.text(node, row.key);
}

SheetSectionSettings SheetReader::section(const toml::table& table) const {
    SheetSectionSettings section;
    section.line = table.source().begin.line;
    for (const auto& [key, node] : table) {
        const SectionSetting* row = find_section_setting(key.str());
        if (row != nullptr && row->scope == SettingScope::sheet) {
            fail(key.source().begin,
                 "“" + std::string(key.str()) + "”是整张练习单的设置，写在第一个 [[section]] 之前");
        }
        if (row == nullptr) {
            fail(key.source().begin, "一节里没有“" + std::string(key.str()) +
                                         "”这个键（可用的键：" + section_setting_keys() + "）");
        }
        const std::string value = setting_value(*this, node, *row);
        setting(node, row->key, [&] { row->apply(section, value); });
    }
    return section;
}

SheetDescription SheetReader::sheet(const toml::table& root) const {
    SheetDescription sheet;
    bool has_sections = false;
    for (const auto& [key, node] : root) {
        if (key == "title") {
            sheet.title = text(node, "title");
        } else if (key == "name") {
            sheet.student_name = text(node, "name");
        } else if (key == "class") {
            sheet.student_class = text(node, "class");
        } else if (key == "section") {
            expect(node, "section", toml::node_type::array, "一组 [[section]]");
            const toml::array& sections = *node.as_array();
            if (sections.size() > max_sheet_sections) {
                fail(node.source().begin, "最多 " + std::to_string(max_sheet_sections) +
                                              " 节，这里有 " + std::to_string(sections.size()) +
                                              " 节");
            }
            for (const toml::node& element : sections) {
                expect(element, "section", toml::node_type::table, "[[section]] 表");
                sheet.sections.push_back(section(*element.as_table()));
            }
            has_sections = true;
        } else if (const SectionSetting* row = find_section_setting(key.str());
                   row != nullptr && row->scope == SettingScope::sheet) {
            // The sheet's own settings go through a section of their own, whose page they set.
            SheetSectionSettings holder;
            holder.page = sheet.page;
            const std::string value = setting_value(*this, node, *row);
            setting(node, row->key, [&] { row->apply(holder, value); });
            sheet.page = holder.page;
        } else {
            fail(key.source().begin, "没有“" + std::string(key.str()) +
                                         "”这个键（可用的键：title、name、class、" +
                                         section_setting_keys(SettingScope::sheet) + "、section）");
        }
    }
    if (!has_sections || sheet.sections.empty()) {
        fail(toml::source_position{1, 1}, "没有任何一节：每一节以 [[section]] 开始");
    }
    return sheet;
}

}  // namespace

SheetDescription parse_sheet(std::string_view text, std::string_view source) {
    const SheetReader reader(source);
    toml::table root;
    try {
        root = toml::parse(text, source);
    } catch (const toml::parse_error& error) {
        const std::string_view description = error.description();
        // "Error while parsing key-value pair: expected '=', saw '5'"
        std::string_view context;
        constexpr std::string_view lead = "Error while parsing ";
        if (description.starts_with(lead)) {
            context = description.substr(lead.size());
            context = context.substr(0, context.find(':'));
        }
        reader.fail(error.source().begin,
                    "不是有效的 TOML：" + syntax_problem(description, context,
                                                         character_at(text, error.source().begin)));
    }
    return reader.sheet(root);
}

SheetDescription read_sheet_file(const std::filesystem::path& path) {
    const std::string shown = shown_path(path);
    // A sheet of the most sections fits in a few kilobytes; a bigger file is no sheet and is
    // not read into memory.
    constexpr std::uintmax_t max_sheet_file_bytes = 1 << 20;
    std::string text;
    try {
        text = read_small_file(path, max_sheet_file_bytes);
    } catch (const SmallFileError& failure) {
        switch (failure.problem()) {
            case FileProblem::missing:
                throw SheetFileError("找不到练习单文件“" + shown + "”");
            case FileProblem::not_a_file:
                throw SheetFileError("练习单“" + shown + "”不是文件");
            case FileProblem::too_big:
                throw SheetFileError(
                    "练习单文件“" + shown + "”太大：" +
                    (failure.size() ? std::to_string(*failure.size()) + " 字节，" : std::string()) +
                    "最多 " + std::to_string(max_sheet_file_bytes) + " 字节");
            case FileProblem::unreadable:
                break;
        }
        throw SheetFileError("无法读取练习单文件“" + shown + "”：" + failure.what());
    }
    return parse_sheet(text, shown);
}

}  // namespace mathpractice
