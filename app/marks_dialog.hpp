#pragma once
// "✅ 批改…": a class set of the gradebook (or one sheet by its 编号) as a grid of pupils by
// questions. A click on a question's cell marks it wrong (✗) or right again, the row's 错题号
// field takes the wrong numbers typed as "3 7 12", and each row counts its score as it changes;
// 保存 records the whole grid in one transaction through the command of --marks.

#include "app/user_dialogs.hpp"
#include "commands/clock.hpp"
#include "commands/marking.hpp"

#include <QDialog>

#include <filesystem>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace mathpractice {

class MarksDialog : public QDialog {
  public:
    // The grid's columns before the questions'.
    static constexpr int pupil_column = 0;
    static constexpr int wrong_column = 1;
    static constexpr int score_column = 2;
    static constexpr int first_question_column = 3;

    MarksDialog(std::filesystem::path gradebook, UserDialogs& dialogs, const Clock& clock,
                QWidget* parent = nullptr);

    // The sets to pick from, newest first, and the one shown.
    const std::vector<RecordedSet>& sets() const { return sets_; }
    void show_set(std::size_t index);
    // Shows the one sheet of a typed 编号, or says why there is none; whether it did.
    bool show_code(const std::string& typed);

    QTableWidget& grid() const { return *grid_; }
    // Marks question `number` (from 1) of the row wrong, or right again when it was wrong.
    void toggle(int row, int number);
    // The row's 错题号 field, as typed.
    void set_wrong_text(int row, const QString& text);
    // "得分 18/20", or "得分 ?" while the field holds no valid numbers.
    QString score_text(int row) const;

    // Records the grid's marks; refusals are shown (nothing recorded then). Whether it saved.
    bool save();

  private:
    void fill_grid(const std::vector<SetSheet>& sheets);
    void update_row(int row);
    void cell_clicked(int row, int column);

    std::filesystem::path gradebook_;
    UserDialogs& dialogs_;
    const Clock& clock_;
    std::vector<RecordedSet> sets_;
    std::vector<SetSheet> sheets_;  // the grid's rows
    bool updating_ = false;         // while the grid is written from the marks
    QComboBox* set_picker_ = nullptr;
    QLineEdit* code_entry_ = nullptr;
    QLabel* note_ = nullptr;
    QTableWidget* grid_ = nullptr;
};

}  // namespace mathpractice
