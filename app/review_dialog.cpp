/*
 * Lets the user pick a class, or all of them, and has practice sheets on past mistakes written to
 * a chosen folder. The constructor fills the picker from the gradebook, and the generate button
 * calls make(), which asks for the folder, turns the state of the widgets into a ReviewRequest and
 * shows the resulting message. The dialog closes itself when make() returns true and otherwise
 * stays open for another try.
 */
#include "app/review_dialog.hpp"

#include "commands/file_paths.hpp"
#include "commands/marking.hpp"
#include "commands/review_files.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace mathpractice {

ReviewDialog::ReviewDialog(std::filesystem::path gradebook, UserDialogs& dialogs,
                           const Clock& clock, const PDFGenerator& pdf_generator, QWidget* parent)
    : QDialog(parent),
      gradebook_(std::move(gradebook)),
      dialogs_(dialogs),
      clock_(clock),
      pdf_generator_(pdf_generator) {
    setWindowTitle(QStringLiteral("错题重练"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("为最近一次批改有错题的学生出错题重练：错题和同类新题。"), this));
    classes_ = new QComboBox(this);
    classes_->setObjectName(QStringLiteral("review_classes"));
    // This entry has no counterpart in `class_names_`, so picker index i belongs to name i - 1.
    classes_->addItem(QStringLiteral("全部班级"));
    try {
        for (const RecordedClass& found : gradebook_classes(gradebook_)) {
            class_names_.push_back(found.name);
            classes_->addItem(QString::fromStdString(found.name));
        }
    } catch (const std::exception& error) {
        // After a failed read the picker offers whatever was added before it, at least the entry
        // for all classes.
        dialogs_.show_message({MessageKind::error, "错题重练", error.what()});
    }
    layout->addWidget(classes_);
    combined_ = new QCheckBox(QStringLiteral("全班合成两个文件（一次打印）"), this);
    layout->addWidget(combined_);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* make_button =
        buttons->addButton(QStringLiteral("选择文件夹并生成…"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(make_button, &QPushButton::clicked, this, [this] {
        if (make()) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

bool ReviewDialog::make(std::optional<std::uint64_t> seed) {
    dialogs_.use_folder(DialogPlace::output);
    const std::string folder = dialogs_.ask_folder("选择保存错题重练的文件夹");
    if (folder.empty()) return false;
    ReviewRequest request;
    const int index = classes_->currentIndex();
    // Index 2 takes class_names_[1]. Index 0 leaves `class_name` at its default, which stands for
    // all classes.
    if (index > 0) request.class_name = class_names_.at(static_cast<std::size_t>(index - 1));
    request.folder = path_from_utf8(folder);
    request.combined = combined_->isChecked();
    request.seed = seed;
    const Message result =
        make_review_files(gradebook_, request, clock_.local_now(), pdf_generator_);
    dialogs_.show_message(result);
    // An information message alone is not enough: its text must also begin with these characters.
    // The wording of make_review_files() is thus part of the contract, and changing its opening
    // would keep the dialog open after success.
    return result.kind == MessageKind::information && result.text.starts_with("已为");
}

}  // namespace mathpractice
