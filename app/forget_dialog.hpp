#pragma once
// "删除记录…": a class or one pupil of a class picked from the gradebook, removed with all their
// sheets and marks after a question naming what goes, through the command of --forget.

#include "app/user_dialogs.hpp"
#include "commands/marking.hpp"

#include <QDialog>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class QComboBox;

namespace mathpractice {

class ForgetDialog : public QDialog {
  public:
    ForgetDialog(std::filesystem::path gradebook, UserDialogs& dialogs, QWidget* parent = nullptr);

    // The classes, each followed by its pupils; "班级 三年级二班（3 名学生）", "三年级二班 · 张三".
    QComboBox& choices() const { return *choices_; }
    // Asks, then forgets the picked class or pupil and shows the outcome; whether it removed
    // anything.
    bool forget_chosen();

  private:
    struct Choice {
        std::string name;
        std::optional<std::string> class_name;  // of a pupil
        std::string question;
    };
    void fill();

    std::filesystem::path gradebook_;
    UserDialogs& dialogs_;
    std::vector<Choice> choices_list_;
    QComboBox* choices_ = nullptr;
};

}  // namespace mathpractice
