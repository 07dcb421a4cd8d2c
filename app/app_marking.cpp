// The 批改 menu: marking a class set or a sheet in a grid, review sheets, and removing records, on
// the gradebook the command line uses.

#include "app/forget_dialog.hpp"
#include "app/marks_dialog.hpp"
#include "app/math_practice_app.hpp"
#include "app/review_dialog.hpp"

#include <QMainWindow>

namespace mathpractice {

void MathPracticeApp::mark_sheets() {
    MarksDialog dialog(gradebook_file_, dialogs_, clock_, &root);
    dialog.exec();
}

void MathPracticeApp::make_reviews() {
    ReviewDialog dialog(gradebook_file_, dialogs_, clock_, *pdf_generator, &root);
    dialog.exec();
}

void MathPracticeApp::forget_records() {
    ForgetDialog dialog(gradebook_file_, dialogs_, &root);
    dialog.exec();
}

}  // namespace mathpractice
