/*
 * Shows sheets as rows of a table and records which questions were wrong. The text in a row's
 * wrong_column is the master copy: update_row() derives the question cells and the score from it,
 * toggle() turns a click into a new text, and save() parses the texts again. Row numbers index
 * sheets_, which fill_grid() replaces together with the table, whether the sheets come from a
 * picked set or a typed code. While updating_ is set, the table's change signals are ignored, so
 * that writes by the program do not set off further updates.
 */
#include "app/marks_dialog.hpp"

#include "commands/marks_file.hpp"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <ctime>

namespace mathpractice {

namespace {

// The text of a question cell marked wrong. A cell that is not wrong is left empty, and toggle()
// tests for just that.
const QString wrong_mark = QStringLiteral("✗");

// Writes the form that the wrong_column field is read in: 3, 7 and 12 become "3 7 12", and an
// empty list becomes an empty field.
QString numbers_text(const std::vector<int>& numbers) {
    QStringList words;
    for (const int number : numbers) words << QString::number(number);
    return words.join(QLatin1Char(' '));
}

std::string time_text(const std::tm& now) {
    // The pattern gives 19 characters for a four-digit year, which leaves room for the closing
    // null.
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &now);
    return text;
}

// The row's name: the pupil, or the sheet's code for a sheet of no pupil.
std::string row_name(const SetSheet& sheet) {
    return sheet.pupil.empty() ? "编号 " + sheet.code : sheet.pupil;
}

}  // namespace

MarksDialog::MarksDialog(std::filesystem::path gradebook, UserDialogs& dialogs, const Clock& clock,
                         QWidget* parent)
    : QDialog(parent), gradebook_(std::move(gradebook)), dialogs_(dialogs), clock_(clock) {
    setWindowTitle(QStringLiteral("批改"));
    auto* layout = new QVBoxLayout(this);

    auto* pick_row = new QHBoxLayout;
    pick_row->addWidget(new QLabel(QStringLiteral("全班练习题："), this));
    set_picker_ = new QComboBox(this);
    set_picker_->setObjectName(QStringLiteral("marks_set_picker"));
    pick_row->addWidget(set_picker_, 1);
    pick_row->addWidget(new QLabel(QStringLiteral("或编号："), this));
    code_entry_ = new QLineEdit(this);
    code_entry_->setObjectName(QStringLiteral("marks_code_entry"));
    code_entry_->setPlaceholderText(QStringLiteral("9 位编号"));
    pick_row->addWidget(code_entry_);
    auto* find_code = new QPushButton(QStringLiteral("打开"), this);
    pick_row->addWidget(find_code);
    layout->addLayout(pick_row);

    note_ = new QLabel(this);
    note_->setText(
        QStringLiteral("点题号格子标出错题（✗），或在“错题号”里输入错题号，例如“3 7 12”。"));
    layout->addWidget(note_);

    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("marks_grid"));
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->verticalHeader()->setVisible(false);
    // One click opens the editor, but only in wrong_column: fill_grid() leaves the editable flag
    // off the items of the other columns.
    grid_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    layout->addWidget(grid_, 1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* save_button =
        buttons->addButton(QStringLiteral("保存"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);

    connect(save_button, &QPushButton::clicked, this, [this] { save(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(find_code, &QPushButton::clicked, this,
            [this] { show_code(code_entry_->text().toStdString()); });
    connect(code_entry_, &QLineEdit::returnPressed, this,
            [this] { show_code(code_entry_->text().toStdString()); });
    connect(grid_, &QTableWidget::cellClicked, this,
            [this](int row, int column) { cell_clicked(row, column); });
    // Reacts to texts typed into wrong_column. The flag matters while fill_grid() places its
    // items, when a row still lacks the cells that update_row() writes to.
    connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!updating_ && item->column() == wrong_column) update_row(item->row());
    });

    try {
        // A failed read leaves sets_ empty, so the picker is disabled below, while the code entry
        // can still be used.
        sets_ = gradebook_sets(gradebook_);
    } catch (const std::exception& error) {
        dialogs_.show_message({MessageKind::error, "批改", error.what()});
    }
    // Entries go in by the order of sets_, so a picker index is also an index into sets_.
    for (const RecordedSet& set : sets_)
        set_picker_->addItem(QString::fromStdString(set_label(set)));
    if (sets_.empty()) {
        set_picker_->addItem(QStringLiteral("成绩册里还没有全班练习题的记录"));
        set_picker_->setEnabled(false);
    } else {
        show_set(0);
    }
    // Connected only after the picker is filled: adding the first entry moves its index from -1 to
    // 0, which would load the first set once more beside the show_set(0) above.
    connect(set_picker_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0 && static_cast<std::size_t>(index) < sets_.size()) {
            show_set(static_cast<std::size_t>(index));
        }
    });
    resize(1100, 560);
}

void MarksDialog::show_set(std::size_t index) {
    if (set_picker_->currentIndex() != static_cast<int>(index)) {
        // Without the blocker the new index would signal back into show_set() and read the same
        // set twice. When the call comes from the picker itself, the index already matches and
        // this is skipped.
        const QSignalBlocker quiet(set_picker_);
        set_picker_->setCurrentIndex(static_cast<int>(index));
    }
    try {
        // An index past the end makes at() throw, and is reported like a failed read. In both
        // cases fill_grid() is not reached and the table keeps its earlier rows.
        fill_grid(gradebook_set_sheets(gradebook_, sets_.at(index)));
    } catch (const std::exception& error) {
        dialogs_.show_message({MessageKind::error, "批改", error.what()});
    }
}

bool MarksDialog::show_code(const std::string& typed) {
    try {
        // The sheet becomes a table of one row, so a later save() records that sheet alone. If the
        // lookup throws, the rows shown before stay.
        fill_grid({gradebook_sheet_of_code(gradebook_, typed)});
        return true;
    } catch (const std::exception& error) {
        dialogs_.show_message({MessageKind::error, "批改", error.what()});
        return false;
    }
}

void MarksDialog::fill_grid(const std::vector<SetSheet>& sheets) {
    sheets_ = sheets;
    // The longest sheet sets the number of columns: sheets of 20 and 15 questions give 3 + 20 = 23
    // columns, and in the shorter row the cells 16 to 20 are disabled.
    std::size_t most = 0;
    for (const SetSheet& sheet : sheets_) most = std::max(most, sheet.questions);
    updating_ = true;
    grid_->clear();
    grid_->setRowCount(static_cast<int>(sheets_.size()));
    grid_->setColumnCount(first_question_column + static_cast<int>(most));
    QStringList headers{QStringLiteral("学生"), QStringLiteral("错题号"), QStringLiteral("得分")};
    for (std::size_t number = 1; number <= most; ++number) headers << QString::number(number);
    grid_->setHorizontalHeaderLabels(headers);
    for (int row = 0; row < grid_->rowCount(); ++row) {
        const SetSheet& sheet = sheets_[static_cast<std::size_t>(row)];
        auto* name = new QTableWidgetItem(QString::fromStdString(row_name(sheet)));
        // Enabled but not editable, like the score and the question cells, which change only
        // through update_row().
        name->setFlags(Qt::ItemIsEnabled);
        grid_->setItem(row, pupil_column, name);
        grid_->setItem(row, wrong_column, new QTableWidgetItem(numbers_text(sheet.wrong)));
        auto* score = new QTableWidgetItem;
        score->setFlags(Qt::ItemIsEnabled);
        grid_->setItem(row, score_column, score);
        for (std::size_t number = 1; number <= most; ++number) {
            auto* cell = new QTableWidgetItem;
            cell->setTextAlignment(Qt::AlignCenter);
            cell->setFlags(number <= sheet.questions ? Qt::ItemIsEnabled : Qt::NoItemFlags);
            grid_->setItem(row, first_question_column + static_cast<int>(number) - 1, cell);
        }
    }
    updating_ = false;
    // Only now does each row have all its items, which update_row() needs in order to fill in the
    // ✗ marks and the score.
    for (int row = 0; row < grid_->rowCount(); ++row) update_row(row);
    grid_->resizeColumnToContents(pupil_column);
    grid_->setColumnWidth(wrong_column, 120);
    grid_->setColumnWidth(score_column, 90);
    for (int column = first_question_column; column < grid_->columnCount(); ++column) {
        grid_->setColumnWidth(column, 30);
    }
}

// The question cells and the score from the row's 错题号 field.
void MarksDialog::update_row(int row) {
    const SetSheet& sheet = sheets_.at(static_cast<std::size_t>(row));
    // Stays empty when the field cannot be parsed. The row then shows no ✗ and an unknown score,
    // with no message, as the text may still be corrected; save() is where it is refused.
    std::optional<std::vector<int>> wrong;
    try {
        wrong = row_wrong_numbers(grid_->item(row, wrong_column)->text().toStdString(),
                                  row_name(sheet), sheet.questions);
    } catch (const std::exception&) {
    }
    // The earlier value is put back at the end instead of false, so that a call made inside
    // another guarded write would not lift that guard.
    const bool was_updating = updating_;
    updating_ = true;
    for (int column = first_question_column; column < grid_->columnCount(); ++column) {
        // Column 3 holds question 1, so column 14 holds question 12.
        const int number = column - first_question_column + 1;
        const bool is_wrong =
            wrong && std::find(wrong->begin(), wrong->end(), number) != wrong->end();
        grid_->item(row, column)->setText(is_wrong ? wrong_mark : QString());
    }
    // With 20 questions and the field "3 7", two are wrong and the text is "得分 18/20".
    grid_->item(row, score_column)
        ->setText(wrong ? QStringLiteral("得分 %1/%2")
                              .arg(sheet.questions - wrong->size())
                              .arg(sheet.questions)
                        : QStringLiteral("得分 ?"));
    updating_ = was_updating;
}

void MarksDialog::cell_clicked(int row, int column) {
    // Clicks on the name, the field and the score are passed over; a click in column 9 toggles
    // question 7.
    if (column >= first_question_column) toggle(row, column - first_question_column + 1);
}

void MarksDialog::toggle(int row, int number) {
    const SetSheet& sheet = sheets_.at(static_cast<std::size_t>(row));
    // Also turns away the disabled cells to the right of a sheet that is shorter than the longest
    // one.
    if (number < 1 || static_cast<std::size_t>(number) > sheet.questions) return;
    std::vector<int> wrong;
    try {
        wrong = row_wrong_numbers(grid_->item(row, wrong_column)->text().toStdString(),
                                  row_name(sheet), sheet.questions);
    } catch (const std::exception&) {
        // A field of no valid numbers gives way to the marks of the cells.
        for (int column = first_question_column; column < grid_->columnCount(); ++column) {
            if (!grid_->item(row, column)->text().isEmpty()) {
                wrong.push_back(column - first_question_column + 1);
            }
        }
    }
    const auto found = std::find(wrong.begin(), wrong.end(), number);
    if (found == wrong.end()) {
        // Inserting at the upper bound keeps an ascending list ascending: 5 clicked with "3 7 12"
        // gives "3 5 7 12". A second click on 5 finds it and takes it out again.
        wrong.insert(std::upper_bound(wrong.begin(), wrong.end(), number), number);
    } else {
        wrong.erase(found);
    }
    // Only the field is changed here; the clicked cell and the score follow from it, so the three
    // cannot disagree.
    set_wrong_text(row, numbers_text(wrong));
}

void MarksDialog::set_wrong_text(int row, const QString& text) {
    grid_->item(row, wrong_column)->setText(text);  // itemChanged updates the row
    // Repeats the work with the same result when the signal has already done it, and covers a call
    // where no signal arrives, such as one that sets the text the field already holds.
    update_row(row);
}

QString MarksDialog::score_text(int row) const { return grid_->item(row, score_column)->text(); }

bool MarksDialog::save() {
    // With no sheets shown there is nothing to record, and no message appears.
    if (sheets_.empty()) return false;
    // Every row is parsed before anything is written: the first field that cannot be read is
    // reported and ends the save with the gradebook untouched. Rows without wrong numbers are
    // passed on too, with an empty list.
    std::vector<SheetMarks> marks;
    for (int row = 0; row < grid_->rowCount(); ++row) {
        const SetSheet& sheet = sheets_[static_cast<std::size_t>(row)];
        SheetMarks sheet_marks;
        sheet_marks.sheet_id = sheet.sheet_id;
        sheet_marks.named = "“" + row_name(sheet) + "”";
        try {
            sheet_marks.wrong =
                row_wrong_numbers(grid_->item(row, wrong_column)->text().toStdString(),
                                  row_name(sheet), sheet.questions);
        } catch (const std::exception& error) {
            dialogs_.show_message({MessageKind::error, "批改", error.what()});
            return false;
        }
        marks.push_back(std::move(sheet_marks));
    }
    // All rows go in one call and share one time, taken from the clock handed to the constructor.
    const Message result = save_gradebook_marks(gradebook_, marks, time_text(clock_.local_now()));
    dialogs_.show_message(result);
    // The kind of the message is the only sign of success: information means saved, and the dialog
    // stays open either way.
    return result.kind == MessageKind::information;
}

}  // namespace mathpractice
