#pragma once
// The "⚙️ 更多选项" section of the settings panel: every setting of one sheet that the
// command line and the sheet files have beyond the basic widgets, collapsed at start. With its
// controls at their defaults the window generates and saves exactly as without them.

#include "app/setting_bindings.hpp"
#include "commands/sheet_file.hpp"
#include "questions/generation_options.hpp"

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QFont;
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

    QCheckBox* unique = nullptr;              // 不重复
    QComboBox* carry = nullptr;               // 进位退位: any, none, some
    QCheckBox* within = nullptr;              // 结果不超出范围
    QComboBox* division = nullptr;            // 除法: exact, table, remainder
    QComboBox* blank = nullptr;               // 填空: none, left, right, any
    QCheckBox* two_steps = nullptr;           // 两步计算
    QComboBox* brackets = nullptr;            // 括号: none, some, always
    QCheckBox* compare = nullptr;             // 比较大小
    QCheckBox* plain = nullptr;               // 加入普通题
    QComboBox* decimals = nullptr;            // 小数: 0 (none) to 3 places
    QComboBox* fractions = nullptr;           // 分数: none, same, different, mixed
    QSpinBox* min_denominator = nullptr;      // 分母 from
    QSpinBox* max_denominator = nullptr;      // 分母 to
    QCheckBox* divisors = nullptr;            // 除数范围 on
    QSpinBox* min_divisor = nullptr;          // 除数 from
    QSpinBox* max_divisor = nullptr;          // 除数 to
    QCheckBox* improper = nullptr;            // 答案写成假分数
    QCheckBox* vertical = nullptr;            // 竖式
    QSpinBox* columns = nullptr;              // 每行题数
    QSpinBox* per_page = nullptr;             // 每页题数, at 0 "不限"
    QComboBox* answer_layout = nullptr;       // 答案卡排法
    QComboBox* preset = nullptr;              // 年级预设; the first entry is none
    QCheckBox* class_set_combined = nullptr;  // 全班合成两个文件（一次打印）
    QPushButton* class_set_btn = nullptr;     // 👥 全班生成…

    // The options, the columns and the column form as the controls hold them, set into a
    // section whose basic settings the caller fills. With the controls at their defaults: no
    // options, 4 columns, no column form.
    void read_section(SheetSectionSettings& section) const;

    // Sets the controls from a section's options, columns and column form.
    void show_section(const SheetSectionSettings& section);

    // The presets found where the program's presets are installed, loaded into the picker the
    // first time the section opens; `pick` runs with the chosen preset's first section.
    void on_preset(std::function<void(const SheetSectionSettings&)> pick);

  private:
    void bind_settings();
    void load_presets();

    SettingBindings bindings_;  // each control above under its key of the settings table
    std::vector<SheetSectionSettings> presets_;  // the first section of each listed preset
    bool presets_loaded_ = false;
    std::function<void(const SheetSectionSettings&)> pick_;
};

}  // namespace mathpractice
