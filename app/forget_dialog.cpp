/*
 * Fills a drop-down list from the gradebook and deletes the class or pupil picked in it. fill()
 * builds two parallel lists, the visible entries and choices_list_, and forget_chosen() relies on
 * their equal indexes to turn the picked row into names and a question. After each attempt,
 * refused or not, both are built anew from the gradebook.
 */
#include "app/forget_dialog.hpp"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace mathpractice {

ForgetDialog::ForgetDialog(std::filesystem::path gradebook, UserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), gradebook_(std::move(gradebook)), dialogs_(dialogs) {
    setWindowTitle(QStringLiteral("删除记录"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("要删除的班级或学生："), this));
    choices_ = new QComboBox(this);
    choices_->setObjectName(QStringLiteral("forget_choices"));
    layout->addWidget(choices_);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* remove = buttons->addButton(QStringLiteral("删除…"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(remove, &QPushButton::clicked, this, [this] { forget_chosen(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    fill();
}

void ForgetDialog::fill() {
    choices_->clear();
    choices_list_.clear();
    std::vector<RecordedClass> classes;
    try {
        // When this throws, `classes` stays empty, so the list ends up with the placeholder entry
        // after the message.
        classes = gradebook_classes(gradebook_);
    } catch (const std::exception& error) {
        dialogs_.show_message({MessageKind::error, "删除记录", error.what()});
    }
    for (const RecordedClass& found : classes) {
        const std::string count = std::to_string(found.pupils.size());
        // Each entry here is matched by one addItem(), which keeps the indexes equal: a first
        // class of 3 pupils takes rows 0 to 3 and the next class starts at row 4. An empty
        // class_name marks a whole class.
        choices_list_.push_back({found.name, std::nullopt,
                                 "要从成绩册中删除班级“" + found.name + "”和它的 " + count +
                                     " 名学生的全部练习题和批改记录吗？删除后不能恢复。"});
        choices_->addItem(
            QString::fromStdString("班级 " + found.name + "（" + count + " 名学生）"));
        for (const std::string& pupil : found.pupils) {
            choices_list_.push_back({pupil, found.name,
                                     "要从成绩册中删除“" + found.name + "”的学生“" + pupil +
                                         "”的全部练习题和批改记录吗？删除后不能恢复。"});
            choices_->addItem(QString::fromStdString(found.name + " · " + pupil));
        }
    }
    if (choices_list_.empty()) {
        choices_->addItem(QStringLiteral("成绩册里还没有班级"));
        choices_->setEnabled(false);
    }
}

bool ForgetDialog::forget_chosen() {
    const int index = choices_->currentIndex();
    // The placeholder has no entry in choices_list_: its index 0 meets size 0 and ends here,
    // before any question.
    if (index < 0 || static_cast<std::size_t>(index) >= choices_list_.size()) return false;
    // Copied, since fill() below empties the list it comes from.
    const Choice choice = choices_list_[static_cast<std::size_t>(index)];
    if (!dialogs_.ask_question("删除记录", choice.question)) return false;
    const Message result = forget_in_gradebook(gradebook_, choice.name, choice.class_name);
    dialogs_.show_message(result);
    fill();
    return result.kind == MessageKind::information;
}

}  // namespace mathpractice
