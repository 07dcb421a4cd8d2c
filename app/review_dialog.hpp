#pragma once
// "🔁 错题重练…": a class (or every class) picked, then a folder, and the review sheets of the
// pupils with mistakes written there as --review writes them: a pair of files for each pupil,
// or with "全班合成两个文件（一次打印）" the whole class in two files.

#include "app/user_dialogs.hpp"
#include "commands/clock.hpp"
#include "commands/document_types.hpp"

#include <QDialog>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;

namespace mathpractice {

class ReviewDialog : public QDialog {
  public:
    ReviewDialog(std::filesystem::path gradebook, UserDialogs& dialogs, const Clock& clock,
                 const PDFGenerator& pdf_generator, QWidget* parent = nullptr);

    // "全部班级", then the classes.
    QComboBox& classes() const { return *classes_; }
    QCheckBox& combined() const { return *combined_; }
    // Asks for the folder and makes the sheets, the new questions from `seed` when given;
    // whether any were made.
    bool make(std::optional<std::uint64_t> seed = std::nullopt);

  private:
    std::filesystem::path gradebook_;
    UserDialogs& dialogs_;
    const Clock& clock_;
    const PDFGenerator& pdf_generator_;
    std::vector<std::string> class_names_;
    QComboBox* classes_ = nullptr;
    QCheckBox* combined_ = nullptr;
};

}  // namespace mathpractice
