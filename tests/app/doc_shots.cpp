// math-practice-doc-shots OUTPUT_FOLDER NAMES_FILE GRADEBOOK SCAN: the pictures of the window for
// the guide. GRADEBOOK holds a marked class set for the 批改 menu's scenes, and SCAN is a page of
// that set for 扫描批改 (nothing is recorded in either: their dialogs are cancelled).
// It builds the real window with Qt's own dialogs, sets it up as a teacher would (through the
// window's widgets), and saves each scene as a PNG in OUTPUT_FOLDER. A modal dialog (the class
// set's question, the save dialog, the print preview) is photographed once it is up and then
// cancelled, so nothing is written and nothing is printed. scripts/make-doc-images.sh runs it
// under Xvfb. Any scene that cannot be shown within a few seconds ends the program with an error.

#include "app/math_practice_app.hpp"
#include "app/more_options.hpp"
#include "app/page_preview.hpp"
#include "app/qt_translation.hpp"
#include "app/qt_user_dialogs.hpp"
#include "app/section_panel.hpp"
#include "app/theme.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using mathpractice::MathPracticeApp;

fs::path output_folder;
fs::path names_file;
fs::path gradebook_file;
fs::path scan_file;

[[noreturn]] void fail(const std::string& text) {
    std::cerr << "doc-shots: " << text << '\n';
    std::exit(1);
}

// Lets Qt lay out and paint for `ms` milliseconds.
void settle(int ms = 300) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

void save(const QPixmap& picture, const std::string& name) {
    const fs::path path = output_folder / (name + ".png");
    if (!picture.save(QString::fromStdString(path.string()), "PNG")) {
        fail("cannot write " + path.string());
    }
    std::cout << "doc-shots: " << path.string() << '\n';
}

// The dialogs a scene opens are Qt's own, apart from the choosers of the names file and of the
// output folder, which answer at once with the prepared file and a scratch folder.
class ShotDialogs : public mathpractice::QtUserDialogs {
  public:
    using QtUserDialogs::QtUserDialogs;
    std::string ask_open_path(const std::string&,
                              const std::vector<mathpractice::FileFilter>&) override {
        return names_file.string();
    }
    std::vector<std::string> ask_open_paths(const std::string&,
                                            const std::vector<mathpractice::FileFilter>&) override {
        return {scan_file.string()};
    }
    std::string ask_folder(const std::string&) override {
        return (output_folder / "scratch").string();
    }
    // The scan is marked without a progress window, which would be a dialog of its own.
    std::unique_ptr<mathpractice::Progress> show_progress(const std::string&,
                                                          std::size_t) override {
        struct Silent : mathpractice::Progress {
            bool step(std::size_t) override { return true; }
        };
        return std::make_unique<Silent>();
    }
};

// Whether a scene waits for a dialog of its own (shoot_next_dialog).
bool dialog_expected = false;

// Ends the program on a dialog no scene asked for (its picture and text kept for the reason) and
// when the whole run lasts too long, so that a changed window never leaves the run waiting.
void watch_for_surprises() {
    auto* timer = new QTimer(qApp);
    auto* clock = new QElapsedTimer;
    clock->start();
    timer->setInterval(250);
    QObject::connect(timer, &QTimer::timeout, [clock] {
        if (clock->elapsed() > 240000) fail("the scenes took longer than four minutes");
        QWidget* modal = QApplication::activeModalWidget();
        if (dialog_expected || modal == nullptr || !modal->isVisible()) return;
        save(modal->grab(), "unexpected-dialog");
        QString text = modal->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            text += QStringLiteral(": ") + box->text();
        fail("a dialog no scene asked for: " + text.toStdString());
    });
    timer->start();
}

// Photographs the next modal dialog as `name` once it has been up for a moment, then cancels it
// (or, with no name, closes it unseen as the user would with its default button). Armed before
// the command that opens the dialog, whose own event loop runs the timer.
void shoot_next_dialog(const std::string& name) {
    dialog_expected = true;
    auto* timer = new QTimer(qApp);
    auto* clock = new QElapsedTimer;
    clock->start();
    timer->setInterval(100);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, name] {
        if (clock->elapsed() > 15000) fail("no dialog for " + name);
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) return;
        timer->stop();
        if (name.empty()) {
            dialog->accept();
        } else {
            settle(700);
            save(dialog->grab(), name);
            dialog->reject();
        }
        dialog_expected = false;
        delete clock;
        timer->deleteLater();
    });
    timer->start();
}

// A fresh window for each scene, as the program starts.
struct Scene {
    QMainWindow root;
    std::ostringstream console;
    std::unique_ptr<ShotDialogs> dialogs;
    std::unique_ptr<MathPracticeApp> app;

    // On a gradebook of its own in the scratch folder, or on `gradebook`.
    explicit Scene(const fs::path& gradebook = output_folder / "scratch" / "gradebook.sqlite") {
        dialogs = std::make_unique<ShotDialogs>(&root);
        mathpractice::AppServices services{console, dialogs.get()};
        services.remembered_file = output_folder / "scratch" / "places.ini";
        services.gradebook_file = gradebook;
        app = std::make_unique<MathPracticeApp>(root, services);
        root.resize(1180, 820);
        root.move(0, 0);
        root.show();
        root.activateWindow();
        settle(500);
    }

    MathPracticeApp& operator*() { return *app; }
    MathPracticeApp* operator->() { return app.get(); }

    void shoot(const std::string& name) {
        settle();
        save(root.grab(), name);
    }

    void open_more_options() {
        app->more_options->toggle->setChecked(true);
        settle();
    }
    void open_sections() {
        app->section_panel->toggle->setChecked(true);
        settle();
    }
    // Generates, closing the message that reports it.
    void generate() {
        shoot_next_dialog("");
        app->generate_btn->click();
        settle(600);
    }
    // Scrolls the settings panel so that `widget` shows near its top (the panel's scroll bar
    // counts pixels of the settings).
    void scroll_to(QWidget* widget) {
        const int top = widget->mapTo(app->left_content, QPoint(0, 0)).y();
        for (QScrollBar* bar : app->left_panel->findChildren<QScrollBar*>()) {
            if (bar->orientation() == Qt::Vertical && bar->isVisible()) bar->setValue(top - 60);
        }
        settle();
    }
};

void pick(QComboBox* list, const QString& text) {
    int index = list->findText(text);
    if (index < 0) index = list->findText(text, Qt::MatchContains);
    if (index < 0) fail("no entry " + text.toStdString());
    list->setCurrentIndex(index);
    // As a click on the entry: lists such as 年级预设 act on the user's choice only.
    emit list->activated(index);
    settle();
}

void start_window() {
    Scene scene;
    scene.shoot("window-start");
}

void more_options_and_preset() {
    Scene scene;
    scene.open_more_options();
    scene.shoot("window-more-options");
    pick(scene->more_options->preset, QStringLiteral("六年级上册 · 分数四则运算"));
    scene.scroll_to(scene->more_options->preset);
    scene.shoot("window-preset");
    scene->more_options->toggle->setChecked(false);
    scene.open_sections();
    scene.generate();
    scene.scroll_to(scene->section_panel->list);
    scene.shoot("window-sections");
}

void column_forms() {
    Scene scene;
    scene->op_add->setChecked(false);
    scene->op_sub->setChecked(false);
    scene->op_mul->setChecked(true);
    scene->op_div->setChecked(false);
    pick(scene->digits_combo, QStringLiteral("2位数"));
    scene->question_count->setText(QStringLiteral("12"));
    scene.open_more_options();
    scene->more_options->vertical->setChecked(true);
    scene.generate();
    scene.scroll_to(scene->more_options->vertical);
    scene.shoot("window-vertical");
    scene->preview_tabs->setCurrentWidget(scene->page_preview->widget);
    scene.shoot("window-page-preview");
    scene->page_preview->card_btn->click();
    scene.shoot("window-page-preview-card");
}

void fractions() {
    Scene scene;
    scene->op_add->setChecked(true);
    scene->op_sub->setChecked(true);
    scene->op_mul->setChecked(false);
    scene->op_div->setChecked(false);
    scene.open_more_options();
    pick(scene->more_options->fractions, QStringLiteral("异分母"));
    scene->more_options->max_denominator->setValue(12);
    scene.generate();
    scene.scroll_to(scene->more_options->fractions);
    scene.shoot("window-fractions");
}

void class_set() {
    Scene scene;
    scene->student_class->setText(QStringLiteral("三年级2班"));
    scene.open_more_options();
    scene.generate();
    shoot_next_dialog("window-class-set");
    scene->generate_class_set();
    settle();
}

void dialogs() {
    Scene scene;
    scene->student_name->setText(QStringLiteral("张小明"));
    scene->question_count->setText(QStringLiteral("30"));
    scene.generate();
    scene.shoot("window-generated");
    shoot_next_dialog("window-save-dialog");
    scene->download_worksheet();
    settle();
    shoot_next_dialog("window-print-preview");
    scene->print_sheet(mathpractice::SheetKind::worksheet);
    settle();

    // The file menu, drawn over the window where it drops down.
    QMenu* menu = nullptr;
    for (QAction* action : scene.root.menuBar()->actions()) {
        if (action->text().contains(QStringLiteral("文件"))) menu = action->menu();
    }
    if (menu == nullptr) fail("no file menu");
    const QRect title = scene.root.menuBar()->actionGeometry(menu->menuAction());
    const QPoint at = scene.root.menuBar()->mapToGlobal(title.bottomLeft());
    menu->popup(at);
    settle(600);
    QPixmap picture = scene.root.grab();
    {
        QPainter painter(&picture);
        painter.drawPixmap(scene.root.mapFromGlobal(at), menu->grab());
    }
    menu->close();
    save(picture, "window-file-menu");
}

void user_guide() {
    Scene scene;
    shoot_next_dialog("window-user-guide");
    scene->show_user_guide();
    settle();
}

// The 批改 menu on the marked class set: the grid of its marks, the class report, and the scan
// of the one pupil's sheet not yet marked, its answer boxes left empty.
void marking() {
    Scene scene(gradebook_file);
    shoot_next_dialog("window-marks");
    scene->mark_sheets();
    settle();
    shoot_next_dialog("window-class-report");
    scene->show_class_report();
    settle();
    shoot_next_dialog("window-scan-review");
    scene->mark_scans();
    settle();
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 5) {
        std::cerr << "usage: math-practice-doc-shots OUTPUT_FOLDER NAMES_FILE GRADEBOOK SCAN\n";
        return 2;
    }
    output_folder = fs::absolute(argv[1]);
    names_file = fs::absolute(argv[2]);
    gradebook_file = fs::absolute(argv[3]);
    scan_file = fs::absolute(argv[4]);
    fs::create_directories(output_folder / "scratch");

    QApplication application(argc, argv);
    mathpractice::apply_theme(application);
    mathpractice::install_qt_chinese_translation(application);

    watch_for_surprises();
    start_window();
    more_options_and_preset();
    column_forms();
    fractions();
    class_set();
    dialogs();
    user_guide();
    marking();
    fs::remove_all(output_folder / "scratch");
    return 0;
}
