/*
 * Turns the argument list into CliOptions through one table of rows, which also yields the help
 * text. parse_arguments() finds the row of each name, settles its value and runs the row, which
 * either applies a setting of the settings table to options.section or calls a function of its
 * own. Refusals leave as UsageError. Rules that involve two options are checked only after the
 * last argument, so the order on the command line does not matter to them.
 */
#include "cli/cli_options.hpp"

#include "commands/review_sheet.hpp"

#include "cli/terminal_text.hpp"
#include "commands/setting_table.hpp"
#include "commands/setting_values.hpp"
#include "commands/utf8_text.hpp"
#include "commands/whole_number_syntax.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace mathpractice::cli {
namespace {

// One option: its name, the name of its value (empty for a flag), its help line and what it does
// to the options: a setting of the settings table, or a step of its own. A new setting of a
// sheet is a row of the settings table; an option of the command line alone is one more row of
// option_table().
struct OptionRow {
    // Views into text that must outlive the row: literals for the command line's own options, the
    // settings table for the others.
    std::string_view name;
    std::string_view value_name;
    std::string help;
    // A row has either this or `setting`, and run() calls it unchecked when `setting` is null.
    void (*apply)(CliOptions& options, const std::string& value) = nullptr;
    const SectionSetting* setting = nullptr;

    // The empty value name is what marks a flag, both for the parser and for the help text.
    bool takes_value() const { return !value_name.empty(); }
    void run(CliOptions& options, const std::string& value) const {
        if (setting == nullptr) {
            apply(options, value);
            return;
        }
        try {
            // A flag arrives here with an empty value, so the setting is given the word "true"
            // instead.
            setting->apply(options.section, setting->form == SettingForm::flag ? "true" : value);
        } catch (const SettingValueError& refusal) {
            // The name is that of the row found, so after an alias the message shows the spelling
            // that was typed.
            throw UsageError(std::string(name) + " " + refusal.what());
        }
    }
};

// A number of plain ASCII digits, or nothing.
std::optional<Integer> ascii_number(const std::string& value) {
    // Signs, spaces and digits outside ASCII end here, before parse_whole_number() sees them: "-5"
    // and "" both give nothing.
    if (value.empty() ||
        !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return parse_whole_number(value);
}

void set_seed(CliOptions& options, const std::string& value) {
    const std::optional<Integer> seed = ascii_number(value);
    // Compared as an Integer, before the conversion to 64 bits: 18446744073709551615 is accepted
    // and 18446744073709551616 is refused rather than cut down.
    if (!seed || *seed > std::numeric_limits<std::uint64_t>::max()) {
        throw UsageError("--seed 需要 0 到 18446744073709551615 之间的整数，不接受“" +
                         shortened(value) + "”");
    }
    options.seed = seed->convert_to<std::uint64_t>();
}

// A path option; given twice, the first would be dropped without a word.
void set_path(std::optional<std::string>& slot, std::string_view option, const std::string& value) {
    // "--out=" arrives here as an empty text; stored, it would make the slot count as given, and
    // wants_pdf() with it.
    if (value.empty()) {
        throw UsageError(std::string(option) + " 需要一个路径");
    }
    // The slot itself remembers an earlier use, so it must be empty when parsing starts.
    if (slot) {
        throw UsageError(std::string(option) + " 给了两次：“" + *slot + "”和“" + value +
                         "”，只能给一次");
    }
    slot = value;
}

// The rows of the settings table, each under its spellings.
std::vector<OptionRow> setting_rows() {
    std::vector<OptionRow> rows;
    for (const SectionSetting& setting : section_setting_table()) {
        if (setting.option.empty()) continue;  // a sheet file's own key, such as a heading
        // The row keeps the address of the setting, so the settings table must stay in place for
        // as long as the rows are used.
        rows.push_back(
            {setting.option, setting.value_name, std::string(setting.help), nullptr, &setting});
        // The alias is a full row with the same setting, so it parses the same way and gets its
        // own help line pointing to the main spelling.
        if (!setting.alias.empty()) {
            rows.push_back({setting.alias, setting.value_name, "同 " + std::string(setting.option),
                            nullptr, &setting});
        }
    }
    return rows;
}

const std::vector<OptionRow>& option_table() {
    // Built on the first call and never changed afterwards, which keeps the pointers handed out by
    // find_option() valid.
    static const std::vector<OptionRow> table = [] {
        std::vector<OptionRow> rows = setting_rows();
        const std::vector<OptionRow> own{
            {"--name", "TEXT", "学生姓名（练习题上显示）",
             [](CliOptions& o, const std::string& v) { o.student_name = v; }},
            {"--class", "TEXT", "班级（练习题上显示）",
             [](CliOptions& o, const std::string& v) { o.student_class = v; }},
            {"--worksheet", "PATH", "把练习题PDF保存到 PATH",
             [](CliOptions& o, const std::string& v) {
                 set_path(o.worksheet_path, "--worksheet", v);
             }},
            {"--answers", "PATH", "把答案卡PDF保存到 PATH",
             [](CliOptions& o, const std::string& v) { set_path(o.answers_path, "--answers", v); }},
            {"--out", "DIR", "把练习题和答案卡以默认文件名保存到文件夹 DIR（不存在时创建）",
             [](CliOptions& o, const std::string& v) { set_path(o.out_folder, "--out", v); }},
            {"--json", "", "在标准输出打印题目（JSON 数组）",
             [](CliOptions& o, const std::string&) { o.json = true; }},
            {"--preview", "", "在标准输出打印题目预览（没有任何输出选项时也会打印）",
             [](CliOptions& o, const std::string&) { o.preview = true; }},
            {"--seed", "N", "随机种子，相同的种子和设置得到相同的题目", set_seed},
            {"--names", "FILE",
             "全班名单（UTF-8 文本，每行一名学生）：每人一份不同的练习题，合在一个练习题PDF里，"
             "答案卡按同样的顺序合在一个答案卡PDF里",
             [](CliOptions& o, const std::string& v) { set_path(o.names_file, "--names", v); }},
            {"--per-pupil", "",
             "和 --names、--out 一起：在 --out 文件夹里为每名学生各写一个练习题PDF和一个答案卡PDF"
             "（文件名带学生的名字），不写合在一起的两个文件",
             [](CliOptions& o, const std::string&) { o.per_pupil = true; }},
            {"--sheet", "FILE",
             "按练习单文件（TOML）出题：标题、姓名班级和若干节，每节有自己的标题和上面的各项设置"
             "（键名是选项名去掉 --，如 ops、count、vertical）",
             [](CliOptions& o, const std::string& v) { set_path(o.sheet_file, "--sheet", v); }},
            {"--preset", "NAME", "按年级预设出题（名称见 --list-presets），预设文件可复制后修改",
             [](CliOptions& o, const std::string& v) {
                 if (v.empty()) throw UsageError("--preset 需要一个预设名称");
                 // A plain assignment, unlike the paths: of several --preset options the last one
                 // counts.
                 o.preset = v;
             }},
            {"--gradebook", "FILE", "成绩册文件（默认在用户的数据文件夹里）",
             [](CliOptions& o, const std::string& v) {
                 set_path(o.gradebook_file, "--gradebook", v);
             }},
            {"--code", "", "给这份练习题一个编号，并记入成绩册（全班名单、练习单和预设总是如此）",
             [](CliOptions& o, const std::string&) { o.code = true; }},
            {"--from-code", "CODE", "按编号（或二维码里的整段文字）重做同样的练习题和答案卡",
             [](CliOptions& o, const std::string& v) { set_path(o.from_code, "--from-code", v); }},
            {"--marks", "FILE",
             "把批改结果记入成绩册：CSV 文件，表头“编号,错题”或“姓名,错题”（和 --class 或 "
             "--names 一起），错题号用空格分开",
             [](CliOptions& o, const std::string& v) { set_path(o.marks_file, "--marks", v); }},
            {"--mark", "SCAN",
             "按扫描件批改并记入成绩册：PDF 文件或 JPEG、PNG 图片（可以给多次），每页按右下角的"
             "二维码找到练习题；和 --json 一起时每道题打印一个对象",
             [](CliOptions& o, const std::string& v) {
                 if (v.empty()) throw UsageError("--mark 需要一个路径");
                 // Scans add up in the order given, where a path option given twice is refused.
                 o.mark_files.push_back(v);
             }},
            {"--accept-unsure", "right|wrong",
             "和 --mark "
             "一起：没有把握的题按对（right）或错（wrong）记录；不给时有这样的题的页不记录",
             [](CliOptions& o, const std::string& v) {
                 if (v != "right" && v != "wrong") {
                     throw UsageError("--accept-unsure 只能是 right 或 wrong");
                 }
                 o.accept_unsure = v;
             }},
            {"--review", "",
             "错题重练：为最近一次批改有错题的每名学生出一份练习题，包括做错的题和两倍数量的新题",
             [](CliOptions& o, const std::string&) { o.review = true; }},
            {"--review-extra", "N", "和 --review 一起：每道错题配 N 道新题（0 到 20，默认 2）",
             [](CliOptions& o, const std::string& v) {
                 const std::optional<Integer> extra = ascii_number(v);
                 // The limit is max_review_extra, but the 20 in this message and in the help line
                 // is written out, so a changed limit has to be changed there too.
                 if (!extra || *extra > max_review_extra) {
                     throw UsageError("--review-extra 需要 0 到 20 之间的整数，不接受“" +
                                      shortened(v) + "”");
                 }
                 o.review_extra = extra->convert_to<int>();
             }},
            {"--forget", "NAME", "从成绩册中删除一个班级或一名学生的全部记录",
             [](CliOptions& o, const std::string& v) { set_path(o.forget, "--forget", v); }},
            {"--report", "FILE.pdf",
             "班级学习情况报告（PDF）：每名学生的得分率、各题型的错误率和错得最多的题目；"
             "用 --class 选一个班，不选时每个班一份",
             [](CliOptions& o, const std::string& v) { set_path(o.report, "--report", v); }},
            {"--list-presets", "", "列出全部年级预设",
             [](CliOptions& o, const std::string&) { o.list_presets = true; }},
            {"--help", "", "显示本帮助", [](CliOptions& o, const std::string&) { o.help = true; }},
            {"--version", "", "显示版本号",
             [](CliOptions& o, const std::string&) { o.version = true; }},
        };
        // The settings come first, in the help text as well as in the search: an own row with the
        // name of a setting would never be found.
        rows.insert(rows.end(), own.begin(), own.end());
        return rows;
    }();
    return table;
}

// Matches whole names only, so a shortened option is unknown; null when no row has the name.
const OptionRow* find_option(std::string_view name) {
    const auto& table = option_table();
    const auto found = std::find_if(table.begin(), table.end(),
                                    [&](const OptionRow& row) { return row.name == name; });
    return found == table.end() ? nullptr : &*found;
}

}  // namespace

CliOptions parse_arguments(const std::vector<std::string>& arguments) {
    // Done for all arguments before any is parsed, since later messages quote them. Positions
    // count from 1, without the program name.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (!is_valid_utf8(arguments[i])) {
            throw UsageError("第 " + std::to_string(i + 1) + " 个参数不是有效的 UTF-8 文本");
        }
    }
    CliOptions options;
    bool named = false;
    std::vector<std::string> named_options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // No option takes a bare argument, so a lone word or a single dash such as "-h" stops the
        // parsing.
        if (!argument.starts_with("--")) {
            throw UsageError("无法识别的参数“" + shortened(argument) + "”");
        }
        // Only the first "=" divides: "--name=a=b" gives the value "a=b". Without one, `equals` is
        // npos and substr() returns the whole argument as the name.
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        const OptionRow* row = find_option(name);
        if (row == nullptr) {
            throw UsageError("未知选项“" + shortened(name) + "”");
        }
        std::string value;
        if (equals != std::string::npos) {
            // Even "--json=" with nothing after it is refused, as the sign alone counts as a
            // value.
            if (!row->takes_value()) {
                throw UsageError("选项 " + name + " 不带值");
            }
            value = argument.substr(equals + 1);
        } else if (row->takes_value()) {
            if (i + 1 == arguments.size()) {
                throw UsageError("选项 " + name + " 缺少值 " + std::string(row->value_name));
            }
            // The next argument is taken whatever it looks like, which lets "--min -5" work; it
            // also means that "--name --json" sets the name to "--json". Moving `i` on keeps the
            // value from being parsed as an option.
            value = arguments[++i];
        }
        row->run(options, value);
        // Notes that --name was given, which an empty student_name could not tell after "--name=".
        named = named || name == "--name";
        named_options.push_back(name);
    }
    // Reached with --help or --version too, so those do not excuse a wrong combination.
    if (options.sheet_file && options.preset) {
        throw UsageError("--sheet 和 --preset 不能同时使用");
    }
    if (options.sheet_file || options.preset) {
        // A sheet description says everything about its sections: every section setting of
        // the settings table is its own. The settings of its pages may be given here, over
        // the file's.
        for (const std::string& option : named_options) {
            // Each name here was found once in the loop above, so the lookup cannot return null.
            // Own rows such as --seed have no setting and pass; an alias carries its setting and
            // is refused like the main spelling.
            const SectionSetting* setting = find_option(option)->setting;
            if (setting != nullptr && setting->scope == SettingScope::section) {
                throw UsageError(std::string(options.sheet_file ? "--sheet" : "--preset") + " 和 " +
                                 option + " 不能同时使用：每一节的设置写在" + "练习单里");
            }
        }
    }
    const bool brackets_given =
        std::find(named_options.begin(), named_options.end(), "--brackets") != named_options.end();
    options.denominators_given = std::find(named_options.begin(), named_options.end(),
                                           "--denominators") != named_options.end();
    // Looks at the final number of steps, so --brackets may stand before or after --steps 2.
    if (brackets_given && options.section.options.steps != 2) {
        throw UsageError("--brackets 只用于两步混合运算（--steps 2）");
    }
    if (options.accept_unsure && options.mark_files.empty()) {
        throw UsageError("--accept-unsure 只和 --mark 一起使用");
    }
    if (options.review_extra && !options.review) {
        throw UsageError("--review-extra 只和 --review 一起使用");
    }
    // Either --names or --review supplies the pupils, but --out is needed in both cases: --names
    // with only --worksheet is refused.
    if (options.per_pupil && (!(options.names_file || options.review) || !options.out_folder)) {
        throw UsageError("--per-pupil 需要 --names 和 --out：每名学生的文件写在 --out 文件夹里");
    }
    if (named && options.names_file) {
        throw UsageError("--name 和 --names 不能同时使用：全班的姓名来自名单文件");
    }
    return options;
}

std::string usage_text() {
    std::string text =
        "用法: math-practice-cli [选项]\n"
        "生成一组数学练习题；按选项打印预览或 JSON，或保存练习题和答案卡PDF。\n"
        "选项的值可以写在下一个参数里，也可以写在 \"=\" 后面（--min=-5、--name=）。\n"
        "退出状态: 0 成功，1 设置有误或保存失败，2 用法错误。\n\n"
        "选项:\n";
    // Walks the same table the parser searches, so a new row shows up here without further work.
    for (const OptionRow& row : option_table()) {
        std::string head = "  ";
        head += row.name;
        if (row.takes_value()) {
            head += ' ';
            head += row.value_name;
        }
        // Padded to a column of the terminal, where a Chinese character takes two.
        const std::size_t width = terminal_width(head);
        // The help starts at column 22: "  --seed N" is 10 wide and gets 12 spaces. A head of 22
        // or more, such as "  --accept-unsure right|wrong" with 29, would leave no gap, so its
        // help goes on the next line.
        if (width < 22) {
            head.append(22 - width, ' ');
        } else {
            head += '\n';
            head.append(22, ' ');
        }
        text += head;
        text += row.help;
        text += '\n';
    }
    return text;
}

}  // namespace mathpractice::cli
