#pragma once
// Sheet description files: at the top a title, the header fields and the sheet's own settings
// (the rows of the settings table, commands/setting_table.hpp, whose scope is the sheet: its
// pages); then a list of sections, each with its heading and the section rows of that table,
// every option the command line has for one section under its key. TOML, for example:
//
//     title = "三年级计算练习"
//     class = "三年级二班"
//     numbered = true
//
//     [[section]]
//     heading = "一、口算"
//     ops = "+-"
//     max = 100
//     count = 20
//
//     [[section]]
//     heading = "二、用竖式计算"
//     ops = "×"
//     digits = 2
//     count = 6
//     vertical = true

#include "commands/section_settings.hpp"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace mathpractice {

struct SheetDescription {
    std::string title;
    std::string student_name;
    std::string student_class;
    std::vector<SheetSectionSettings> sections;
    PageSettings page;  // the sheet-wide keys (numbered, time_limit, answer_layout)
};

// A sheet file that cannot be used; the text names the file, the line and column, and what
// is wrong there.
class SheetFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The most sections of one sheet.
inline constexpr std::size_t max_sheet_sections = 50;

// Reads a description from TOML text; `source` names it in messages. The settings keep the
// texts of minimum, maximum and count for the generate command's checks. Throws
// SheetFileError for a syntax error, an unknown key, a value of the wrong type or a setting
// that no sheet can have (such as 30 columns).
SheetDescription parse_sheet(std::string_view text, std::string_view source);

// parse_sheet of a file's content; SheetFileError also when it is missing or unreadable.
SheetDescription read_sheet_file(const std::filesystem::path& path);

}  // namespace mathpractice
