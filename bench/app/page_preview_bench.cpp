// The page preview: a one-page sheet file opened, drawn and its first page shown with the page
// tab open, and the first page of a 10,000-question sheet when the tab is chosen. Runs off screen
// unless QT_QPA_PLATFORM says otherwise.

#include "app/math_practice_app.hpp"
#include "app/page_preview.hpp"
#include "app/theme.hpp"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QtGlobal>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace mathpractice;

class AnsweringDialogs : public UserDialogs {
  public:
    void show_message(const Message&) override {}
    bool ask_question(const std::string&, const std::string&) override { return true; }
    std::string ask_save_path(const SaveRequest&) override { return {}; }
    std::string ask_open_path(const std::string&, const std::vector<FileFilter>&) override {
        return {};
    }
    std::string ask_folder(const std::string&) override { return {}; }
    std::string ask_text(const std::string&, const std::string&) override { return {}; }
    std::string print_with_preview(const PrintJob&, const PDFGenerator&) override { return {}; }
    std::unique_ptr<Progress> show_progress(const std::string&, std::size_t) override {
        return nullptr;
    }
};

// The window shown and its first paint done, as the user finds it.
struct Window {
    std::ostringstream console;
    AnsweringDialogs dialogs;
    QMainWindow root;
    MathPracticeApp app{root, AppServices{.console = console, .dialogs = &dialogs}};
    Window() {
        root.resize(1400, 1000);
        root.show();
        QApplication::processEvents();
    }
    void show_pages() {
        app.preview_tabs->setCurrentWidget(app.page_preview->widget);
        QApplication::processEvents();
        root.repaint();
    }
};

// A sheet of two sections, one in column form, on one page.
void BM_OpenOnePageSheetAndShowItsPage(benchmark::State& state) {
    const std::filesystem::path sheet =
        std::filesystem::temp_directory_path() / "page_preview_bench.mpsheet";
    std::ofstream(sheet, std::ios::binary)
        << "title = \"口算和竖式\"\n"
           "\n[[section]]\nheading = \"一、口算\"\nops = \"+-\"\nmax = 20\ncount = 20\n"
           "\n[[section]]\nheading = \"二、用竖式计算\"\nops = \"×\"\ndigits = 2\ncount = 4\n"
           "vertical = true\n";
    Window window;
    window.show_pages();
    for (auto _ : state) {
        window.app.open_sheet_file(sheet);
        window.app.generate_btn->click();
        QApplication::processEvents();
        window.root.repaint();
    }
    std::filesystem::remove(sheet);
}
BENCHMARK(BM_OpenOnePageSheetAndShowItsPage)->Unit(benchmark::kMillisecond);

// 10,000 questions drawn with the text preview shown; timed from choosing the page tab.
void BM_SwitchToPagesOfLongSheet(benchmark::State& state) {
    Window window;
    window.app.question_count->setText("10000");
    window.app.generate_btn->click();
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        window.app.preview_tabs->setCurrentIndex(0);
        window.app.update_page_preview();
        QApplication::processEvents();
        state.ResumeTiming();
        window.show_pages();
    }
}
BENCHMARK(BM_SwitchToPagesOfLongSheet)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    apply_theme(application);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
