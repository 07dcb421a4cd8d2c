/*
 * Builds the collapsible options section of a maths worksheet program's settings panel and carries
 * the values of its controls to and from the settings of a sheet section. The constructor makes
 * the toggle and a hidden body, fills the body's form group by group, then binds the finished
 * controls to setting keys and connects the signals. After that, read_section and show_section go
 * through bindings_, which knows the controls by those keys. The first opening fills the preset
 * picker, and choosing a preset there hands its stored sheet to the callback given to on_preset.
 * update_applicable greys out controls that have no effect under the other choices.
 */
#include "app/more_options.hpp"

#include "commands/presets.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QString>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariant>

#include <array>
#include <exception>
#include <optional>
#include <string>
#include <utility>

namespace mathpractice {

namespace {

// The literals hold Chinese text and symbols, so they are decoded explicitly as UTF-8 instead of
// relying on a default conversion.
QString qt_text(const char* utf8) { return QString::fromUtf8(utf8); }

// The box belongs to `parent` through Qt's object tree, so the reference stays valid as long as
// the parent lives and nobody deletes the box by hand.
QCheckBox& check_box(QWidget& parent, const char* text, const char* tip) {
    auto* box = new QCheckBox(qt_text(text), &parent);
    box->setToolTip(qt_text(tip));
    return *box;
}

// A read-only list of (shown text, value text) choices, the first one chosen; each value text is
// the settings table's text of the value.
QComboBox& choices(QWidget& parent,
                   std::initializer_list<std::pair<const char*, const char*>> entries,
                   const char* tip) {
    auto* list = new QComboBox(&parent);
    list->setEditable(false);
    // The value text goes in as the item's user data, which is what currentData() and findData()
    // work on, so the shown text can be reworded without touching the setting. Adding the first
    // entry to an empty list also makes it the current one.
    for (const auto& [text, value] : entries) list->addItem(qt_text(text), qt_text(value));
    list->setToolTip(qt_text(tip));
    return *list;
}

// A range of a setting: a tick box "限定" and two number boxes, enabled while it is ticked.
QWidget& range_row(QWidget& parent, QCheckBox*& on, QSpinBox*& low, QSpinBox*& high, int from,
                   int to, const char* tip) {
    // `on`, `low` and `high` are output parameters: the caller passes its member pointers and they
    // are set here, while the returned container is what goes into the form. `from` and `to` are
    // only the starting values.
    auto* widgets = new QWidget(&parent);
    auto* row = new QHBoxLayout(widgets);
    row->setContentsMargins(0, 0, 0, 0);
    on = &check_box(*widgets, "限定", tip);
    low = new QSpinBox(widgets);
    high = new QSpinBox(widgets);
    for (QSpinBox* box : {low, high}) {
        // The range is set before the values further down, because a new spin box stops at 99 and
        // would cut larger numbers down to that.
        box->setRange(0, 999'999'999);
        box->setToolTip(qt_text(tip));
        // Matches the tick box, which starts unticked. toggled is emitted only on a change, so
        // without this line the number boxes would be open until the first click.
        box->setEnabled(false);
        QObject::connect(on, &QCheckBox::toggled, box, &QWidget::setEnabled);
    }
    low->setValue(from);
    high->setValue(to);
    row->addWidget(on);
    row->addWidget(low);
    row->addWidget(new QLabel(qt_text("到"), widgets));
    row->addWidget(high);
    // The stretch takes up the spare width, which keeps the tick box and the numbers together at
    // the left.
    row->addStretch(1);
    return *widgets;
}

// The tick boxes of 单位换算, one for each kind of unit.
QWidget& unit_row(QWidget& parent, std::array<QCheckBox*, 6>& boxes) {
    // The order here is fixed by bind_settings, which binds units[0] as length, units[1] as mass
    // and so on to units[5] as volume. Moving an entry here alone would put a label on the wrong
    // unit.
    static constexpr std::array<std::pair<const char*, const char*>, 6> kinds{{
        {"长度", "长度单位：千米、米、分米、厘米、毫米（3 米 = （ ）厘米）"},
        {"质量", "质量单位：吨、千克、克（4050 克 = （ ）千克（ ）克）"},
        {"时间", "时间单位：周、日、时、分、秒（2 时 15 分 = （ ）分）"},
        {"人民币", "人民币：元、角、分（5 元 3 角 = （ ）角）"},
        {"面积", "面积单位：平方千米、公顷、平方米、平方分米、平方厘米"},
        {"体积", "体积和容积单位：立方米、立方分米、立方厘米、升、毫升"},
    }};
    // Three to a line, so that the panel keeps its narrowest width.
    constexpr int per_line = 3;
    auto* widgets = new QWidget(&parent);
    auto* grid = new QGridLayout(widgets);
    grid->setContentsMargins(0, 0, 0, 0);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        boxes[i] = &check_box(*widgets, kinds[i].first, kinds[i].second);
        const int at = static_cast<int>(i);
        grid->addWidget(boxes[i], at / per_line, at % per_line);
    }
    // The boxes use columns 0 to 2. The empty column 3 takes the spare width, so the boxes stay
    // close together.
    grid->setColumnStretch(per_line, 1);
    return *widgets;
}

}  // namespace

// The order of the calls matters. The add_ methods parent their widgets to `body`, so it must
// exist first, and they add rows in the order of the panel. bind_settings dereferences the control
// pointers, so it can run only after every row has been made.
MoreOptions::MoreOptions(QWidget& content, const QFont& heading) {
    make_toggle(content, heading);
    body = new QWidget(&content);
    body->setVisible(false);
    auto* form = new QFormLayout(body);
    form->setContentsMargins(5, 0, 0, 0);
    // Lets fields such as the lists widen with the panel on every platform, since the default
    // growth policy depends on the style.
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    add_preset_row(*form);
    add_arithmetic_rows(*form);
    add_divisor_row(*form);
    add_kind_rows(*form);
    add_number_rows(*form);
    add_layout_rows(*form);
    add_step_rows(*form);
    add_operand_rows(*form);
    add_page_rows(*form);
    add_fraction_exercise_rows(*form);
    add_unit_and_law_rows(*form);
    add_class_set_rows(*form);
    bind_settings();
    connect_controls();
}

// The arrow and the unchecked state set here must agree with the hidden body. connect_controls
// keeps the three in step afterwards, but it reacts only to changes.
void MoreOptions::make_toggle(QWidget& content, const QFont& heading) {
    toggle = new QToolButton(&content);
    toggle->setText(qt_text("⚙️ 更多选项"));
    toggle->setFont(heading);
    toggle->setCheckable(true);
    toggle->setChecked(false);
    toggle->setArrowType(Qt::RightArrow);
    toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toggle->setAutoRaise(true);
    toggle->setToolTip(qt_text("题型、进位、竖式、每行题数、年级预设和全班生成"));
}

void MoreOptions::add_preset_row(QFormLayout& form) {
    // Only the entry for no preset exists at first; load_presets appends the others below it.
    preset = &choices(*body, {{"（不用预设）", ""}}, "按年级预设填好上面的设置和下面的选项");
    form.addRow(qt_text("年级预设:"), preset);
}

void MoreOptions::add_arithmetic_rows(QFormLayout& form) {
    unique = &check_box(*body, "不重复", "同一张练习题里没有两道相同的题");
    form.addRow(unique);
    // The second text of each pair is the value stored for the key "carry", so it must stay a text
    // that the setting knows. The same holds for the other lists in this class.
    carry = &choices(*body, {{"不限", "any"}, {"不进位、不退位", "none"}, {"有进位或退位", "some"}},
                     "加法和减法是否进位、退位");
    form.addRow(qt_text("进位退位:"), carry);
    within = &check_box(*body, "结果不超出范围", "每个结果（和两步题的中间结果）都在数字范围之内");
    form.addRow(within);
    division = &choices(*body, {{"整除", "exact"}, {"表内除法", "table"}, {"有余数", "remainder"}},
                        "除法题的种类");
    form.addRow(qt_text("除法:"), division);
}

// Built by hand instead of with range_row because the lower limit is 1, as a divisor cannot be 0,
// and because the number boxes have a tool tip different from the tick box's.
void MoreOptions::add_divisor_row(QFormLayout& form) {
    auto* divisor_widgets = new QWidget(body);
    auto* divisor_row = new QHBoxLayout(divisor_widgets);
    divisor_row->setContentsMargins(0, 0, 0, 0);
    divisors = &check_box(*divisor_widgets, "限定",
                          "每道除法题的除数都在这两个数之间（如 2 到 9：除数是一位数）；"
                          "整除时被除数取自最小值到最大值");
    min_divisor = new QSpinBox(divisor_widgets);
    max_divisor = new QSpinBox(divisor_widgets);
    for (QSpinBox* box : {min_divisor, max_divisor}) {
        box->setRange(1, 999'999'999);
        box->setToolTip(qt_text("除数范围：最小除数和最大除数"));
        box->setEnabled(false);
        // Follows the tick box alone. update_applicable also takes into account whether division
        // is chosen.
        QObject::connect(divisors, &QCheckBox::toggled, box, &QWidget::setEnabled);
    }
    min_divisor->setValue(2);
    max_divisor->setValue(9);
    divisor_row->addWidget(divisors);
    divisor_row->addWidget(min_divisor);
    divisor_row->addWidget(new QLabel(qt_text("到"), divisor_widgets));
    divisor_row->addWidget(max_divisor);
    divisor_row->addStretch(1);
    form.addRow(qt_text("除数范围:"), divisor_widgets);
}

void MoreOptions::add_kind_rows(QFormLayout& form) {
    // The value for no blanks is the empty text, unlike `brackets` below, where the word "none"
    // stands for no brackets.
    blank = &choices(*body,
                     {{"不用", ""}, {"填左边", "left"}, {"填右边", "right"}, {"任意一边", "any"}},
                     "填空题：算式里的一个数换成方框，结果给出");
    form.addRow(qt_text("填空:"), blank);
    two_steps = &check_box(*body, "两步计算", "两步混合运算，如 12 + 5 × 3 =");
    form.addRow(two_steps);
    brackets = &choices(*body, {{"不用", "none"}, {"有时", "some"}, {"总是", "always"}},
                        "两步计算里的小括号");
    // Starts at "some" (index 1) and not at the first entry. Looking it up by value keeps this
    // right if the entries are reordered; a value missing from the list would give -1 and leave
    // nothing selected.
    brackets->setCurrentIndex(brackets->findData(qt_text("some")));
    form.addRow(qt_text("括号:"), brackets);
    compare = &check_box(*body, "比较大小", "在两个算式或数之间填 >、< 或 =");
    form.addRow(compare);
    plain = &check_box(*body, "加入普通题", "选了填空、两步或比较时，也出普通的算式题");
    form.addRow(plain);
}

void MoreOptions::add_number_rows(QFormLayout& form) {
    decimals =
        &choices(*body, {{"不用", "0"}, {"1位小数", "1"}, {"2位小数", "2"}, {"3位小数", "3"}},
                 "小数题：运算数带几位小数，在最小值到最大值之间，答案都是精确的");
    form.addRow(qt_text("小数:"), decimals);
    fractions = &choices(
        *body, {{"不用", ""}, {"同分母", "same"}, {"异分母", "different"}, {"带分数", "mixed"}},
        "分数题的种类，答案为最简分数");
    form.addRow(qt_text("分数:"), fractions);
    // This range has no tick box of its own: bind_settings binds the two ends without one, and
    // update_applicable enables them by the chosen kind of fraction.
    auto* denominators = new QWidget(body);
    auto* denominator_row = new QHBoxLayout(denominators);
    denominator_row->setContentsMargins(0, 0, 0, 0);
    min_denominator = new QSpinBox(denominators);
    max_denominator = new QSpinBox(denominators);
    for (QSpinBox* box : {min_denominator, max_denominator}) {
        box->setRange(2, max_denominator_limit);
        box->setToolTip(qt_text("分数题的分母范围"));
    }
    min_denominator->setValue(2);
    max_denominator->setValue(12);
    denominator_row->addWidget(min_denominator);
    denominator_row->addWidget(new QLabel(qt_text("到"), denominators));
    denominator_row->addWidget(max_denominator);
    denominator_row->addStretch(1);
    form.addRow(qt_text("分母:"), denominators);
    improper = &check_box(*body, "答案写成假分数", "分数题的答案写成假分数（如 3/2），不写带分数");
    form.addRow(improper);
}

void MoreOptions::add_layout_rows(QFormLayout& form) {
    vertical = &check_box(*body, "竖式", "练习题和答案卡都用竖式排版");
    form.addRow(vertical);
    columns = new QSpinBox(body);
    // The minimum, 0, is no real column count: a spin box shows its special text in place of its
    // minimum, so 0 appears as 自动 and 1 to 20 as numbers.
    columns->setRange(0, 20);
    // 自动: each form its own default (4 in a row, or by operation for 竖式).
    columns->setSpecialValueText(qt_text("自动"));
    columns->setValue(0);
    columns->setToolTip(qt_text("练习题和答案卡每行的题数"));
    form.addRow(qt_text("每行题数:"), columns);
    numbered = &check_box(*body, "题目编号", "练习题上给每道题编号（1. 2. …），和答案卡的编号一致");
    form.addRow(numbered);
    time_limit = new QSpinBox(body);
    // A new spin box starts at 0, the minimum here, so it opens showing 不限. The suffix appears
    // only with real limits, for example "20 分钟".
    time_limit->setRange(0, 240);
    time_limit->setSpecialValueText(qt_text("不限"));
    time_limit->setSuffix(qt_text(" 分钟"));
    time_limit->setToolTip(qt_text("练习题表头写“限时：… 分钟”和“用时：____”"));
    form.addRow(qt_text("限时:"), time_limit);
}

void MoreOptions::add_step_rows(QFormLayout& form) {
    // Shares the key "steps" with two_steps, although the two boxes are made in different groups;
    // see bind_settings.
    three_steps = &check_box(*body, "三步计算", "三步混合运算，如 72 + 6 × 3 - 40 =");
    form.addRow(three_steps);
    working = &check_box(*body, "脱式（留计算过程）",
                         "两步、三步计算每题下面留三行写脱式，答案卡写出每一步");
    form.addRow(working);
    chain = &check_box(*body, "连加连减",
                       "三个数的连加、连减和加减混合（35 + 27 - 18 =），每一步的结果都在范围内");
    form.addRow(chain);
    estimate = &check_box(*body, "估算",
                          "398 + 203 ≈：每个数取到最高位，除法把被除数取成除数能整除的数；"
                          "答案卡写出取整后的算式");
    form.addRow(estimate);
    ratio = &choices(*body, {{"不用", ""}, {"化简比", "simplify"}, {"求比值", "value"}},
                     "比的题：化简比（12 : 18 = 2 : 3）或求比值（12 : 18 = 2/3），"
                     "前项和后项是整数、小数或分数");
    form.addRow(qt_text("比:"), ratio);
    percent =
        &check_box(*body, "百分数互化",
                   "百分数、小数、分数互化：0.25 = （ ）%，3/4 = （ ）%，40% = （ ）（填分数）");
    form.addRow(percent);
}

// range_row sets the member pointers passed to it, so each call creates three controls. The last
// two numbers are starting values, 10 to 99 for the first operand, and stay disabled until the
// row's box is ticked.
void MoreOptions::add_operand_rows(QFormLayout& form) {
    form.addRow(qt_text("第一个数:"),
                &range_row(*body, first, min_first, max_first, 10, 99,
                           "第一个数（除法为被除数）的范围，代替它的最小值、最大值和运算位数"));
    form.addRow(qt_text("第二个数:"),
                &range_row(*body, second, min_second, max_second, 2, 9,
                           "第二个数（除法为除数）的范围，代替它的最小值、最大值和运算位数"));
    form.addRow(qt_text("商:"), &range_row(*body, quotients, min_quotient, max_quotient, 1, 9,
                                           "除法的商（有余数时也算）的范围"));
    // A single number applies to both operands, while a pair gives one for each in order. "10,1"
    // asks for tens in the first operand and leaves the second free, since every whole number is a
    // multiple of 1; "1,10" is the reverse.
    multiples = &choices(*body,
                         {{"不限", ""},
                          {"都是整十数", "10"},
                          {"都是整百数", "100"},
                          {"第一个数是整十数", "10,1"},
                          {"第一个数是整百数", "100,1"},
                          {"第二个数是整十数", "1,10"}},
                         "运算数是 10 或 100 的倍数（整十数、整百数）");
    form.addRow(qt_text("整十整百:"), multiples);
    even = &check_box(*body, "每个除数一样多",
                      "限定了第二个数或除数范围时，每个第二个数（除数）出的题一样多");
    form.addRow(even);
}

void MoreOptions::add_page_rows(QFormLayout& form) {
    per_page = new QSpinBox(body);
    // 0 is again the special minimum, shown as 不限, so a page has a set number of exercises only
    // from 1 up to 200.
    per_page->setRange(0, 200);
    per_page->setSpecialValueText(qt_text("不限"));
    per_page->setValue(0);
    per_page->setToolTip(
        qt_text("口算页：一页排这么多道横式题（如 100），行数和列数按整页选，"
                "字不小于 10 磅"));
    form.addRow(qt_text("每页题数:"), per_page);
    answer_layout = &choices(*body, {{"列表", "list"}, {"对照", "sheet"}},
                             "答案卡的排法：答案列表，或和练习题一样的位置（题目和答案对照）");
    form.addRow(qt_text("答案卡排法:"), answer_layout);
}

void MoreOptions::add_fraction_exercise_rows(QFormLayout& form) {
    // 约分、通分 and answers that are not reduced, as grades 3 and 5 have fractions.
    unreduced = &check_box(*body, "分数答案不约分",
                           "同分母、异分母分数加减法的答案写成同分母的分数（1/10 + 7/10 = 8/10）；"
                           "选了“结果在范围内”时和不超过 1");
    form.addRow(unreduced);
    reduce = &check_box(*body, "约分", "约分：6/8 = （ ）/4，分母在分数题的分母范围内");
    form.addRow(reduce);
    common_denominator = &check_box(*body, "通分",
                                    "通分：把 2/3 和 3/4 通分（8/12 和 9/12），分母在分数题的"
                                    "分母范围内");
    form.addRow(common_denominator);
}

void MoreOptions::add_unit_and_law_rows(QFormLayout& form) {
    // unit_row fills the whole `units` array, whose elements are null until then.
    form.addRow(qt_text("单位换算:"), &unit_row(*body, units));
    equation = &check_box(*body, "解方程",
                          "解简易方程（3x + 5 = 26）：选中的运算决定方程的样子，解是整数；"
                          "答案卡一步一行写出解的过程（3x = 21，x = 7）");
    form.addRow(equation);
    simplify = &check_box(*body, "简便运算",
                          "用运算定律简便计算（25 × 37 × 4，36 × 99 + 36，478 - 93 - 7）；"
                          "选了小数时是小数的简便运算；答案卡写出简便的算法");
    form.addRow(simplify);
}

// Neither control here is bound in bind_settings: they concern how a class set is produced and are
// not settings of a sheet section, so reading or showing a section passes them by.
void MoreOptions::add_class_set_rows(QFormLayout& form) {
    class_set_combined = &check_box(*body, "全班合成两个文件（一次打印）",
                                    "全班生成时把所有练习题写进一个文件、所有答案卡写进另一个"
                                    "文件，不为每名学生各写两个文件");
    form.addRow(class_set_combined);
    class_set_btn = new QPushButton(qt_text("👥 全班生成…"), body);
    class_set_btn->setToolTip(qt_text(
        "选一个名单文件（每行一个名字，或带“姓名”列的 CSV 表格）和一个文件夹，"
        "为每名学生各写一份练习题和配对的答案卡（文件名带名单里的序号或学号和学生的名字）"));
    class_set_btn->setCursor(Qt::PointingHandCursor);
    form.addRow(class_set_btn);
}

void MoreOptions::connect_controls() {
    // `body` is the context object, so the connection ends when it is destroyed. The lambda holds
    // `this`, so the MoreOptions object must stay in place for as long as the body can receive
    // signals.
    QObject::connect(toggle, &QToolButton::toggled, body, [this](bool open) {
        toggle->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        // The presets are loaded before the body is shown, so the picker is already filled when it
        // appears. Later openings return from load_presets at once.
        if (open) load_presets();
        body->setVisible(open);
    });
    // activated is emitted when the user chooses an entry, not when code changes the index, so
    // filling the list or setting it from elsewhere applies no preset. Until on_preset has
    // supplied a callback, a choice runs nothing.
    QObject::connect(preset, &QComboBox::activated, body, [this](int index) {
        // Each preset's entry holds its place in presets_; the book separators hold nothing.
        const QVariant place = preset->itemData(index, Qt::UserRole);
        if (place.isValid() && pick_) pick_(presets_.at(place.value<std::size_t>()));
    });
}

// Connects each control to its key in the settings table. A new sheet option needs its control
// made in one of the add_ methods and a line here; without the line, read_section and show_section
// would pass it over.
void MoreOptions::bind_settings() {
    bindings_.bind("unique", *unique);
    bindings_.bind("carry", *carry);
    bindings_.bind("within", *within);
    bindings_.bind("division", *division);
    bindings_.bind_range("divisors", *min_divisor, *max_divisor, divisors);
    bindings_.bind("blank", *blank);
    // One key serves two boxes, because the number of steps is a single setting: two_steps stands
    // for "2", three_steps for "3", and "1" belongs to neither box.
    bindings_.bind("steps", {{two_steps, "2"}, {three_steps, "3"}}, "1");
    bindings_.bind("brackets", *brackets);
    bindings_.bind("compare", *compare);
    bindings_.bind("plain", *plain);
    bindings_.bind("decimals", *decimals);
    bindings_.bind("fractions", *fractions);
    // No tick box is passed, unlike for the other ranges, because the denominators have none.
    bindings_.bind_range("denominators", *min_denominator, *max_denominator);
    bindings_.bind("improper", *improper);
    bindings_.bind("vertical", *vertical);
    // The spin boxes bound as optional are those whose 0 is shown as a word (自动 or 不限) instead of
    // a number.
    bindings_.bind_optional("columns", *columns);
    bindings_.bind("numbered", *numbered);
    bindings_.bind_optional("time_limit", *time_limit);
    bindings_.bind("working", *working);
    bindings_.bind("chain", *chain);
    bindings_.bind("estimate", *estimate);
    bindings_.bind("ratio", *ratio);
    bindings_.bind("percent", *percent);
    bindings_.bind_range("first", *min_first, *max_first, first);
    bindings_.bind_range("second", *min_second, *max_second, second);
    bindings_.bind_range("quotients", *min_quotient, *max_quotient, quotients);
    bindings_.bind("multiples", *multiples);
    bindings_.bind("even", *even);
    bindings_.bind_optional("per_page", *per_page);
    bindings_.bind("answer_layout", *answer_layout);
    bindings_.bind("unreduced", *unreduced);
    bindings_.bind("reduce", *reduce);
    bindings_.bind("common_denominator", *common_denominator);
    // Pairs the boxes with value texts by position, so this list must keep the order of `kinds` in
    // unit_row.
    bindings_.bind_set("units", {{units[0], "length"},
                                 {units[1], "mass"},
                                 {units[2], "time"},
                                 {units[3], "money"},
                                 {units[4], "area"},
                                 {units[5], "volume"}});
    bindings_.bind("equation", *equation);
    bindings_.bind("simplify", *simplify);
}

void MoreOptions::read_section(SheetSectionSettings& section) const { bindings_.read(section); }

void MoreOptions::show_section(const SheetSectionSettings& section) { bindings_.show(section); }

namespace {

// Enables `control` or disables it with `reason` as its tool tip; the tool tip it was made with
// comes back when it is enabled again.
void applies(QWidget& control, bool on, const char* reason) {
    static const char* const own_tip = "mp_own_tool_tip";
    // The original tip is saved on the first call only. By the second call the control may be
    // showing a reason, and saving that would lose the original for good. A tip set directly on
    // the control later is therefore overwritten by the saved one at the next call.
    if (!control.property(own_tip).isValid()) control.setProperty(own_tip, control.toolTip());
    control.setEnabled(on);
    control.setToolTip(on ? control.property(own_tip).toString() : qt_text(reason));
}

}  // namespace

// No signal connected in this class calls this, so it has to be called again after a change to the
// operations, the two-step box, the kind of fraction or the divisor tick box. Otherwise the
// enabled states and the reasons in the tool tips go stale.
void MoreOptions::update_applicable(const GenerateSettings& operations) {
    operations_ = operations;
    applies(*brackets, two_steps->isChecked(), "括号只用在两步计算里：先勾选“两步计算”");
    // The entry 不用 holds the empty text, so any other value means that a kind of fraction is
    // chosen.
    const bool fraction_kind = !fractions->currentData().toString().isEmpty();
    const char* const no_fractions = "只对分数题起作用：先在“分数”里选一种";
    applies(*min_denominator, fraction_kind, no_fractions);
    applies(*max_denominator, fraction_kind, no_fractions);
    applies(*improper, fraction_kind, no_fractions);
    const char* const no_division = "只对除法起作用：先勾选“除法 (÷)”";
    applies(*divisors, operations.divide, no_division);
    // The ends need both division and the ticked box, and the tip names whichever is missing
    // first. With division off it asks for division, even if 限定 is ticked; with division on and 限定
    // unticked it asks for 限定.
    applies(*min_divisor, operations.divide && divisors->isChecked(),
            operations.divide ? "先勾选“限定”" : no_division);
    applies(*max_divisor, operations.divide && divisors->isChecked(),
            operations.divide ? "先勾选“限定”" : no_division);
    // Either operation is enough, since addition can carry and subtraction can borrow.
    applies(*carry, operations.add || operations.subtract,
            "只对加法和减法起作用：先勾选“加法 (+)”或“减法 (-)”");
}

// Keeps one callback; a later call replaces the earlier one.
void MoreOptions::on_preset(std::function<void(const SheetDescription&)> pick) {
    pick_ = std::move(pick);
}

// Read when the section first opens, so that start-up reads no preset file. The presets stand
// book by book, a separator before each book. A preset that cannot be read is left out and
// named in the list's tool tip.
void MoreOptions::load_presets() {
    if (presets_loaded_) return;
    // Set before the reading starts, so a missing folder or a failed read is not tried again at
    // each opening, and no preset is listed twice.
    presets_loaded_ = true;
    try {
        const auto folder = preset_directory();
        // Without a preset folder the picker keeps just its first entry, and no error is shown.
        if (!folder) return;
        const PresetCatalogue catalogue = read_presets(*folder);
        // Holds no book at first, so the first named book counts as a change and gets a separator
        // between it and the entry for no preset.
        std::optional<std::string> book;
        for (const PresetEntry& entry : catalogue.presets) {
            // Skipped before the separator is added, so a book whose presets all lack sections
            // leaves no stray line in the list.
            if (entry.description.sections.empty()) continue;
            // Compares with the previous listed entry only, so it relies on the catalogue keeping
            // each book's presets together. Books A, A, B give two separators, before the first A
            // and before B.
            if (entry.book != book) {
                preset->insertSeparator(preset->count());
                book = entry.book;
            }
            // The size before the push_back below is the index this sheet will get. The row number
            // would not do, because the first entry and the separators take rows too: the first
            // preset stands in row 2 but has place 0.
            preset->addItem(QString::fromStdString(entry.title),
                            QVariant::fromValue(presets_.size()));
            preset->setItemData(preset->count() - 1, QString::fromStdString(entry.name),
                                Qt::ToolTipRole);
            // Copies the sheet, as the catalogue is local and gone when this method returns, while
            // the picker needs the sheet at any later choice.
            presets_.push_back(entry.description);
        }
        QString unreadable;
        for (const std::string& refusal : catalogue.unreadable) {
            // The heading comes once, before the first refusal; each further one starts a new line
            // of the tool tip.
            unreadable += (unreadable.isEmpty() ? qt_text("预设读取失败：") : QString("\n")) +
                          QString::fromUtf8(refusal);
        }
        if (!unreadable.isEmpty()) preset->setToolTip(unreadable);
    } catch (const std::exception& e) {
        preset->setToolTip(qt_text("预设读取失败：") + QString::fromUtf8(e.what()));
    }
}

}  // namespace mathpractice
