// The generate button in the window for large counts: drawing, storing and the preview pane,
// with the success message answered at once. Runs off screen unless QT_QPA_PLATFORM says
// otherwise.

#include "app/math_practice_app.hpp"
#include "app/theme.hpp"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QtGlobal>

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

void BM_GenerateAndPreview(benchmark::State& state) {
    std::ostringstream console;
    AnsweringDialogs dialogs;
    QMainWindow root;
    MathPracticeApp app(root, AppServices{.console = console, .dialogs = &dialogs});
    root.show();
    app.op_mul->setChecked(true);
    app.op_div->setChecked(true);
    app.question_count->setText(QString::number(state.range(0)));
    for (auto _ : state) {
        app.generate_btn->click();
        // What the user waits for: the pane laid out and painted once.
        QApplication::processEvents();
        root.repaint();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GenerateAndPreview)->Arg(24)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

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
