#pragma once
// "📊 班级情况": a class of the gradebook (picked from a list when there are several), its
// report's pages painted by the page painter one below the other in a scrolled pane, and
// "保存为 PDF…" writing the same PDF as --report.

#include "app/user_dialogs.hpp"
#include "commands/class_report.hpp"

#include <QDialog>

#include <filesystem>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QVBoxLayout;

namespace mathpractice {

class PDFGenerator;

class ReportDialog : public QDialog {
  public:
    ReportDialog(std::filesystem::path gradebook, UserDialogs& dialogs,
                 const PDFGenerator& generator, QWidget* parent = nullptr);

    // The classes to pick from, as the gradebook lists them.
    const std::vector<std::string>& classes() const { return classes_; }
    // Shows the report of class `index`.
    void show_class(std::size_t index);
    // The pages shown.
    int pages() const { return pages_; }
    // Asks for a file and writes the report there as --report does; whether it did.
    bool save_pdf();

  private:
    void clear_pages();

    std::filesystem::path gradebook_;
    UserDialogs& dialogs_;
    const PDFGenerator& generator_;
    std::vector<std::string> classes_;
    std::vector<ClassReport> reports_;  // of the class shown
    int pages_ = 0;
    QComboBox* class_picker_ = nullptr;
    QLabel* count_label_ = nullptr;
    QWidget* page_column_ = nullptr;
    QVBoxLayout* page_layout_ = nullptr;
};

}  // namespace mathpractice
