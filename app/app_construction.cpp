// Construction of the application window: title, size, icon, close handler, fonts, workers and
// state, then the widgets.

#include "app/close_handler.hpp"
#include "app/math_practice_app.hpp"
#include "app/more_options.hpp"
#include "app/page_preview.hpp"
#include "app/qt_user_dialogs.hpp"
#include "app/remembered_places.hpp"
#include "app/resource_directory.hpp"
#include "app/section_panel.hpp"
#include "app/settings_area.hpp"
#include "app/sheet_drop.hpp"
#include "app/window_icon.hpp"
#include "commands/file_paths.hpp"
#include "commands/reprint_command.hpp"

#include <QApplication>
#include <QCoreApplication>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QString>

#include <array>
#include <exception>
#include <filesystem>
#include <string_view>

namespace mathpractice {

namespace {

constexpr std::array<std::string_view, 4> icon_names = {"icon.ico", "app.ico", "logo.ico",
                                                        "favicon.ico"};

}  // namespace

MathPracticeApp::MathPracticeApp(QMainWindow& window) : MathPracticeApp(window, AppServices{}) {}

MathPracticeApp::MathPracticeApp(QMainWindow& window, AppServices services)
    : root(window),
      console_(services.console),
      remembered_(std::make_unique<RememberedPlaces>(services.remembered_file)),
      own_dialogs_(services.dialogs == nullptr
                       ? std::make_unique<QtUserDialogs>(&window, *remembered_)
                       : nullptr),
      dialogs_(services.dialogs == nullptr ? *own_dialogs_ : *services.dialogs),
      clock_(services.clock),
      gradebook_file_(services.gradebook_file.empty() ? user_gradebook_file()
                                                      : services.gradebook_file),
      answer_reader_(std::move(services.answer_reader)) {
    root.setWindowTitle(QStringLiteral("数学练习题生成工具"));
    root.resize(1200, 700);
    _set_window_icon();
    new CloseRequestFilter(root, [this] { _on_closing(); });  // owned by the window
    apply_fonts();

    // The generator is ready as a member; the document builder is made now so that its font
    // search runs (and prints) after the icon lines and before any widget exists.
    pdf_generator.emplace(console_);

    // Both question lists start empty; the scroll state lives in the settings area.
    create_widgets();

    // Sheet files dropped on the window open there; the preview takes no drop of them.
    const auto open_dropped = [this](const QString& path) {
        open_sheet_file(path_from_qstring(path));
    };
    new SheetDropFilter(root, open_dropped);
    new SheetDropFilter(*preview_text->viewport(), open_dropped);
}

MathPracticeApp::~MathPracticeApp() = default;

void MathPracticeApp::apply_fonts() {
    // Labels, buttons, entries and drop-down lists all take the 9-point default; the captions of
    // the labelled frames get their bold 10 points where the frames are made.
    QApplication::setFont(style.default_font);
}

std::string MathPracticeApp::_get_resource_path(const std::string& relative_path) const {
    const std::filesystem::path relative = path_from_qstring(QString::fromStdString(relative_path));
    try {
        return path_to_utf8(resource_directory() / relative);
    } catch (const std::exception&) {
        return path_to_utf8(std::filesystem::path(".") / relative);
    }
}

void MathPracticeApp::_set_window_icon() {
    try {
        for (const std::string_view name : icon_names) {
            const std::string icon_path = _get_resource_path(std::string(name));
            const std::filesystem::path path = path_from_qstring(QString::fromStdString(icon_path));
            // Anything at the path counts, a folder too: the loader then reports why it failed.
            if (std::filesystem::exists(path)) {
                root.setWindowIcon(load_icon_file(path));
                console_ << "✓ 图标加载成功: " << icon_path << '\n';
                return;
            }
        }
        console_ << "⚠ 未找到图标文件，跳过图标设置（不影响程序运行）\n"
                 << "  支持的图标文件名: icon.ico, app.ico, logo.ico, favicon.ico\n"
                 << "  请将图标文件放在程序根目录下\n";
    } catch (const std::exception& e) {
        console_ << "⚠ 图标设置失败（不影响程序运行）: " << e.what() << '\n';
    }
}

void MathPracticeApp::_on_closing() {
    // No confirmation and nothing to save: the window goes, the event loop ends and main
    // returns, which destroys the window with this object.
    root.hide();
    QCoreApplication::quit();
}

}  // namespace mathpractice
