#pragma once
// The "⚙️ 更多选项" section of the settings panel: every setting of one sheet that the
// command line and the sheet files have beyond the basic widgets, collapsed at start. With its
// controls at their defaults the window generates and saves exactly as without them.

#include "app/setting_bindings.hpp"
#include "commands/section_settings.hpp"
#include "commands/sheet_file.hpp"

#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QFont;
class QFormLayout;
class QPushButton;
class QSpinBox;
class QToolButton;
class QWidget;

namespace mathpractice {

class MoreOptions {
  public:
    // Builds the toggle and the hidden body inside `content`; the caller stacks them.
    MoreOptions(QWidget& content, const QFont& heading);

    QToolButton* toggle = nullptr;  // "⚙️ 更多选项", shows and hides the body
    QWidget* body = nullptr;

    QCheckBox* unique = nullptr;          // 不重复
    QComboBox* carry = nullptr;           // 进位退位: any, none, some
    QCheckBox* within = nullptr;          // 结果不超出范围
    QComboBox* division = nullptr;        // 除法: exact, table, remainder
    QComboBox* blank = nullptr;           // 填空: none, left, right, any
    QCheckBox* two_steps = nullptr;       // 两步计算
    QComboBox* brackets = nullptr;        // 括号: none, some, always
    QCheckBox* compare = nullptr;         // 比较大小
    QCheckBox* plain = nullptr;           // 加入普通题
    QComboBox* decimals = nullptr;        // 小数: 0 (none) to 3 places
    QComboBox* fractions = nullptr;       // 分数: none, same, different, mixed
    QSpinBox* min_denominator = nullptr;  // 分母 from
    QSpinBox* max_denominator = nullptr;  // 分母 to
    QCheckBox* divisors = nullptr;        // 除数范围 on
    QSpinBox* min_divisor = nullptr;      // 除数 from
    QSpinBox* max_divisor = nullptr;      // 除数 to
    QCheckBox* improper = nullptr;        // 答案写成假分数
    QCheckBox* vertical = nullptr;        // 竖式
    QSpinBox* columns = nullptr;          // 每行题数
    QCheckBox* numbered = nullptr;        // 题目编号
    QSpinBox* time_limit = nullptr;       // 限时 in minutes; 0 shows 不限 (none)
    QCheckBox* chain = nullptr;           // 连加连减
    QCheckBox* estimate = nullptr;        // 估算
    QComboBox* ratio = nullptr;           // 比: none, simplify, value
    QCheckBox* percent = nullptr;         // 百分数互化
    // Operands of their own sizes: each range a tick box and its two ends.
    QCheckBox* first = nullptr;               // 第一个数 on
    QSpinBox* min_first = nullptr;            // 第一个数 from
    QSpinBox* max_first = nullptr;            // 第一个数 to
    QCheckBox* second = nullptr;              // 第二个数 on
    QSpinBox* min_second = nullptr;           // 第二个数 from
    QSpinBox* max_second = nullptr;           // 第二个数 to
    QCheckBox* quotients = nullptr;           // 商的范围 on
    QSpinBox* min_quotient = nullptr;         // 商 from
    QSpinBox* max_quotient = nullptr;         // 商 to
    QComboBox* multiples = nullptr;           // 整十数、整百数: "", "10", "100", "10,1" …
    QCheckBox* even = nullptr;                // 每个除数一样多
    QSpinBox* per_page = nullptr;             // 每页题数, at 0 "不限"
    QComboBox* answer_layout = nullptr;       // 答案卡排法
    QCheckBox* unreduced = nullptr;           // 分数答案不约分
    QCheckBox* reduce = nullptr;              // 约分
    QCheckBox* common_denominator = nullptr;  // 通分
    // 单位换算: 长度, 质量, 时间, 人民币, 面积, 体积
    std::array<QCheckBox*, 6> units{};
    QCheckBox* equation = nullptr;            // 解方程
    QCheckBox* simplify = nullptr;            // 简便运算
    QComboBox* preset = nullptr;              // 年级预设; the first entry is none
    QCheckBox* three_steps = nullptr;         // 三步计算
    QCheckBox* working = nullptr;             // 脱式（留计算过程）
    QCheckBox* class_set_combined = nullptr;  // 全班合成两个文件（一次打印）
    QPushButton* class_set_btn = nullptr;     // 👥 全班生成…

    // The options, the columns and the column form as the controls hold them, set into a
    // section whose basic settings the caller fills. With the controls at their defaults: no
    // options, 4 columns, no column form.
    void read_section(SheetSectionSettings& section) const;

    // Sets the controls from a section's options, columns and column form.
    void show_section(const SheetSectionSettings& section);

    // The presets found where the program's presets are installed, loaded into the picker the
    // first time the section opens; `pick` runs with the chosen preset's whole sheet.
    void on_preset(std::function<void(const SheetDescription&)> pick);

    // Enables the controls that do something for the current choices and disables the others,
    // each with a tool tip that says why: 括号 without 两步计算, 分母 and 假分数 without 分数,
    // 除数范围 without ÷, 进位退位 without + or −. `operations` are the ticked operations of
    // the basic widgets. Changes no value: a disabled control is read as before.
    void update_applicable(const GenerateSettings& operations);

  private:
    // The steps of the constructor: the toggle, then each group of controls added to the body's
    // form in the order they stand in the panel, then the toggle and the preset picker wired up.
    void make_toggle(QWidget& content, const QFont& heading);
    void add_preset_row(QFormLayout& form);  // 年级预设
    void add_arithmetic_rows(QFormLayout& form);  // 不重复, 进位退位, 结果不超出范围, 除法
    void add_divisor_row(QFormLayout& form);  // 除数范围
    void add_kind_rows(QFormLayout& form);    // 填空, 两步计算, 括号, 比较, 普通题
    void add_number_rows(QFormLayout& form);  // 小数, 分数, 分母, 假分数
    void add_layout_rows(QFormLayout& form);  // 竖式, 每行题数, 题目编号, 限时
    void add_step_rows(QFormLayout& form);  // 三步, 脱式, 连加连减, 估算, 比, 百分数
    void add_operand_rows(QFormLayout& form);  // 第一个数, 第二个数, 商, 整十整百
    void add_page_rows(QFormLayout& form);     // 每页题数, 答案卡排法
    void add_fraction_exercise_rows(QFormLayout& form);  // 不约分, 约分, 通分
    void add_unit_and_law_rows(QFormLayout& form);       // 单位换算, 解方程, 简便运算
    void add_class_set_rows(QFormLayout& form);          // 全班合成, 全班生成…
    void connect_controls();
    void bind_settings();
    void load_presets();

    SettingBindings bindings_;  // each control above under its key of the settings table
    std::vector<SheetDescription> presets_;  // each listed preset's sheet
    bool presets_loaded_ = false;
    std::function<void(const SheetDescription&)> pick_;
    GenerateSettings operations_;  // the operations update_applicable() was last told
};

}  // namespace mathpractice
