#include "cli/cli_options.hpp"

#include "cli/terminal_text.hpp"
#include "commands/setting_values.hpp"
#include "commands/sheet_file.hpp"
#include "commands/utf8_text.hpp"
#include "commands/whole_number_syntax.hpp"

#include <algorithm>
#include <limits>
#include <utility>

namespace mathpractice::cli {
namespace {

constexpr int max_columns = 20;

// One option: its name, the name of its value (empty for a flag), its help line and what it does
// to the options. A new option is one more row of option_table().
struct OptionRow {
    std::string_view name;
    std::string_view value_name;
    std::string_view help;
    void (*apply)(CliOptions& options, const std::string& value);

    bool takes_value() const { return !value_name.empty(); }
};

// A shared setting text under its option's name: "--ops 只接受 …".
template <typename Apply>
void set_value(std::string_view option, Apply&& apply) {
    try {
        apply();
    } catch (const SettingValueError& refusal) {
        throw UsageError(std::string(option) + " " + refusal.what());
    }
}

void set_operations(CliOptions& options, const std::string& value) {
    set_value("--ops", [&] { mathpractice::set_operations(options.settings, value); });
}

void set_digits(CliOptions& options, const std::string& value) {
    set_value("--digits", [&] { options.settings.digits_choice = digits_choice(value); });
}

// A number of plain ASCII digits, or nothing.
std::optional<Integer> ascii_number(const std::string& value) {
    if (value.empty() ||
        !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return parse_whole_number(value);
}

void set_columns(CliOptions& options, const std::string& value) {
    const std::optional<Integer> columns = ascii_number(value);
    if (!columns || *columns < 1 || *columns > max_columns) {
        throw UsageError("--columns 需要 1 到 " + std::to_string(max_columns) +
                         " 之间的整数，不接受“" + shortened(value) + "”");
    }
    options.columns = columns->convert_to<int>();
    options.columns_given = true;
}

void set_seed(CliOptions& options, const std::string& value) {
    const std::optional<Integer> seed = ascii_number(value);
    if (!seed || *seed > std::numeric_limits<std::uint64_t>::max()) {
        throw UsageError("--seed 需要 0 到 18446744073709551615 之间的整数，不接受“" +
                         shortened(value) + "”");
    }
    options.seed = seed->convert_to<std::uint64_t>();
}

void set_carry(CliOptions& options, const std::string& value) {
    set_value("--carry", [&] { options.generation.carry = carry_rule(value); });
}

void set_division(CliOptions& options, const std::string& value) {
    set_value("--division", [&] { options.generation.division = division_rule(value); });
}

void set_blank(CliOptions& options, const std::string& value) {
    set_value("--blank", [&] { options.generation.blank = blank_place(value); });
}

void set_steps(CliOptions& options, const std::string& value) {
    set_value("--steps", [&] { options.generation.steps = step_count(value); });
}

void set_brackets(CliOptions& options, const std::string& value) {
    set_value("--brackets", [&] { options.generation.brackets = bracket_rule(value); });
    options.brackets_given = true;
}

void set_decimals(CliOptions& options, const std::string& value) {
    set_value("--decimals", [&] { options.generation.numbers.decimals = decimal_places(value); });
}

void set_fractions(CliOptions& options, const std::string& value) {
    set_value("--fractions", [&] { options.generation.numbers.fractions = fraction_kind(value); });
}

void set_denominators(CliOptions& options, const std::string& value) {
    set_value("--denominators",
              [&] { mathpractice::set_denominators(options.generation.numbers, value); });
    options.denominators_given = true;
}

void set_vertical(CliOptions& options, const std::string&) { options.vertical = true; }

void set_divisors(CliOptions& options, const std::string& value) {
    set_value("--divisors", [&] { options.generation.divisors = divisor_range(value); });
}

// A path option; given twice, the first would be dropped without a word.
void set_path(std::optional<std::string>& slot, std::string_view option, const std::string& value) {
    if (value.empty()) {
        throw UsageError(std::string(option) + " 需要一个路径");
    }
    if (slot) {
        throw UsageError(std::string(option) + " 给了两次：“" + *slot + "”和“" + value +
                         "”，只能给一次");
    }
    slot = value;
}

const std::vector<OptionRow>& option_table() {
    static const std::vector<OptionRow> table{
        {"--ops", "SYMBOLS", "要练习的运算，+ - × ÷ 中的任意几个（* 同 ×，/ 同 ÷），默认 \"+-\"",
         set_operations},
        {"--digits", "CHOICE",
         "运算位数：不限制、1位数、2位数、3位数（或 none、1、2、3），默认 不限制", set_digits},
        {"--min", "TEXT", "最小值，默认 1",
         [](CliOptions& o, const std::string& v) { o.settings.min_text = v; }},
        {"--max", "TEXT", "最大值，默认 100",
         [](CliOptions& o, const std::string& v) { o.settings.max_text = v; }},
        {"--count", "TEXT", "题目数量，默认 24",
         [](CliOptions& o, const std::string& v) { o.settings.count_text = v; }},
        {"--name", "TEXT", "学生姓名（练习题上显示）",
         [](CliOptions& o, const std::string& v) { o.student_name = v; }},
        {"--class", "TEXT", "班级（练习题上显示）",
         [](CliOptions& o, const std::string& v) { o.student_class = v; }},
        {"--columns", "N", "两份文档的题目列数，1 到 20，默认 4", set_columns},
        {"--worksheet", "PATH", "把练习题PDF保存到 PATH",
         [](CliOptions& o, const std::string& v) { set_path(o.worksheet_path, "--worksheet", v); }},
        {"--answers", "PATH", "把答案卡PDF保存到 PATH",
         [](CliOptions& o, const std::string& v) { set_path(o.answers_path, "--answers", v); }},
        {"--out", "DIR", "把练习题和答案卡以默认文件名保存到文件夹 DIR（不存在时创建）",
         [](CliOptions& o, const std::string& v) { set_path(o.out_folder, "--out", v); }},
        {"--json", "", "在标准输出打印题目（JSON 数组）",
         [](CliOptions& o, const std::string&) { o.json = true; }},
        {"--preview", "", "在标准输出打印题目预览（没有任何输出选项时也会打印）",
         [](CliOptions& o, const std::string&) { o.preview = true; }},
        {"--seed", "N", "随机种子，相同的种子和设置得到相同的题目", set_seed},
        {"--unique", "", "同一份练习题里不出重复的题目（题目不够时报错并说明有多少道）",
         [](CliOptions& o, const std::string&) { o.generation.unique = true; }},
        {"--carry", "RULE",
         "加减法的进位和退位：any 不限（默认），none 每一位都不进位、不退位，some "
         "至少一位进位或退位",
         set_carry},
        {"--within", "", "结果在范围内：每个结果（两步题的中间结果也算）都在最小值到最大值之间",
         [](CliOptions& o, const std::string&) { o.generation.within = true; }},
        {"--division", "RULE",
         "除法：exact 整除（默认），table 表内除法（除数和商像乘法的两个因数一样取），remainder "
         "有余数除法（答案如 3……2）",
         set_division},
        {"--divisors", "A-B",
         "除数范围：每道除法题（两步题的除法也算）的除数都在 A 到 B 之间（如 2-9 为除数是一位数）；"
         "整除时被除数取自最小值到最大值",
         set_divisors},
        {"--blank", "PLACE", "填空题（□ + 5 = 12）：left 左、right 右、any 任意一个运算数是空",
         set_blank},
        {"--steps", "N", "2 或 两步：两步混合运算（3 + 4 × 5 =），默认 1", set_steps},
        {"--brackets", "RULE", "两步题的括号：none 不用，some 有时（默认），always 总是",
         set_brackets},
        {"--compare", "", "比大小题（35 + 8 ○ 42，答案 >、< 或 =）",
         [](CliOptions& o, const std::string&) { o.generation.compare = true; }},
        {"--plain", "", "和填空、两步、比大小一起选时，也出基本题（12 + 7 =）",
         [](CliOptions& o, const std::string&) { o.generation.plain = true; }},
        {"--decimals", "PLACES",
         "小数题：运算数带 1、2 或 3 位小数（也可写 1位小数 等），在最小值到最大值之间，"
         "每道题的答案都是精确的",
         set_decimals},
        {"--fractions", "KIND",
         "分数题：same 同分母、different 异分母、mixed 带分数（也可写中文），答案为最简分数",
         set_fractions},
        {"--denominators", "A-B", "分数题的分母范围，2 到 100 之间，默认 2-12", set_denominators},
        {"--improper", "", "分数题的答案写成假分数（如 3/2），而不是带分数（1 1/2）",
         [](CliOptions& o, const std::string&) {
             o.generation.numbers.answer_style = FractionStyle::improper;
         }},
        {"--names", "FILE",
         "全班名单（UTF-8 文本，每行一名学生）：每人一份不同的练习题，合在一个练习题PDF里，"
         "答案卡按同样的顺序合在一个答案卡PDF里",
         [](CliOptions& o, const std::string& v) { set_path(o.names_file, "--names", v); }},
        {"--per-pupil", "",
         "和 --names、--out 一起：在 --out 文件夹里为每名学生各写一个练习题PDF和一个答案卡PDF"
         "（文件名带学生的名字），不写合在一起的两个文件",
         [](CliOptions& o, const std::string&) { o.per_pupil = true; }},
        {"--vertical", "",
         "用竖式排版：加减乘按数位对齐，除法为长除法，答案卡给出完整竖式（默认列数：加减 4，"
         "乘 3，除 2）",
         set_vertical},
        {"--竖式", "", "同 --vertical", set_vertical},
        {"--sheet", "FILE",
         "按练习单文件（TOML）出题：标题、姓名班级和若干节，每节有自己的标题、运算、范围、"
         "题数、列数和竖式开关",
         [](CliOptions& o, const std::string& v) { set_path(o.sheet_file, "--sheet", v); }},
        {"--preset", "NAME", "按年级预设出题（名称见 --list-presets），预设文件可复制后修改",
         [](CliOptions& o, const std::string& v) {
             if (v.empty()) throw UsageError("--preset 需要一个预设名称");
             o.preset = v;
         }},
        {"--list-presets", "", "列出全部年级预设",
         [](CliOptions& o, const std::string&) { o.list_presets = true; }},
        {"--help", "", "显示本帮助", [](CliOptions& o, const std::string&) { o.help = true; }},
        {"--version", "", "显示版本号",
         [](CliOptions& o, const std::string&) { o.version = true; }},
    };
    return table;
}

const OptionRow* find_option(std::string_view name) {
    const auto& table = option_table();
    const auto found = std::find_if(table.begin(), table.end(),
                                    [&](const OptionRow& row) { return row.name == name; });
    return found == table.end() ? nullptr : &*found;
}

// Whether the option says what a section of a sheet description says: it has the name of a
// section key, or does what such an option does (as --竖式 does --vertical's work). Taken from
// the sheet reader's keys, so that a new section setting is refused beside --sheet at once.
bool is_section_setting(const OptionRow& row) {
    const auto& table = option_table();
    const std::vector<std::string_view> keys = sheet_section_keys();
    const auto names_a_key = [&](const OptionRow& option) {
        return option.name.starts_with("--") &&
               std::find(keys.begin(), keys.end(), option.name.substr(2)) != keys.end();
    };
    return std::any_of(table.begin(), table.end(), [&](const OptionRow& option) {
        return names_a_key(option) && option.apply == row.apply;
    });
}

}  // namespace

CliOptions parse_arguments(const std::vector<std::string>& arguments) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (!is_valid_utf8(arguments[i])) {
            throw UsageError("第 " + std::to_string(i + 1) + " 个参数不是有效的 UTF-8 文本");
        }
    }
    CliOptions options;
    bool named = false;
    std::vector<const OptionRow*> named_options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!argument.starts_with("--")) {
            throw UsageError("无法识别的参数“" + shortened(argument) + "”");
        }
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        const OptionRow* row = find_option(name);
        if (row == nullptr) {
            throw UsageError("未知选项“" + shortened(name) + "”");
        }
        std::string value;
        if (equals != std::string::npos) {
            if (!row->takes_value()) {
                throw UsageError("选项 " + name + " 不带值");
            }
            value = argument.substr(equals + 1);
        } else if (row->takes_value()) {
            if (i + 1 == arguments.size()) {
                throw UsageError("选项 " + name + " 缺少值 " + std::string(row->value_name));
            }
            value = arguments[++i];
        }
        row->apply(options, value);
        named = named || name == "--name";
        named_options.push_back(row);
    }
    if (options.sheet_file && options.preset) {
        throw UsageError("--sheet 和 --preset 不能同时使用");
    }
    if (options.sheet_file || options.preset) {
        // A sheet description says everything about its questions and columns.
        for (const OptionRow* row : named_options) {
            if (is_section_setting(*row)) {
                throw UsageError(std::string(options.sheet_file ? "--sheet" : "--preset") + " 和 " +
                                 std::string(row->name) + " 不能同时使用：每一节的设置写在" +
                                 "练习单里");
            }
        }
    }
    if (options.brackets_given && options.generation.steps != 2) {
        throw UsageError("--brackets 只用于两步混合运算（--steps 2）");
    }
    if (options.per_pupil && (!options.names_file || !options.out_folder)) {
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
    for (const OptionRow& row : option_table()) {
        std::string head = "  ";
        head += row.name;
        if (row.takes_value()) {
            head += ' ';
            head += row.value_name;
        }
        // Padded to a column of the terminal, where a Chinese character takes two.
        const std::size_t width = terminal_width(head);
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
