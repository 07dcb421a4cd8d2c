#pragma once
// The application window: its construction, the settings panel and preview pane, the three
// commands and the help menu. Its operations are spread over files by job:
//   app_construction.cpp  title, size, icon, close handler, fonts, workers
//   app_widgets.cpp       settings panel, preview pane and its texts
//   app_commands.cpp      generate and the two downloads
//   app_menu.cpp          menu bar, tool bar, About box and user guide
//   app_sheet.cpp         the sheet of sections, its drawing, and sheet files
//   app_marking.cpp       the marking menu's dialogs

#include "app/print/print_sheet.hpp"
#include "app/sheet_editor.hpp"
#include "app/theme.hpp"
#include "app/user_dialogs.hpp"
#include "commands/document_types.hpp"
#include "commands/export_command.hpp"
#include "commands/generate_command.hpp"
#include "commands/preview.hpp"
#include "commands/recorded_sheet.hpp"
#include "commands/scan_review.hpp"
#include "commands/sheet_file.hpp"
#include "commands/whole_number_syntax.hpp"

#include <QTextCharFormat>

#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMainWindow;
class QMenu;
class QMenuBar;
class QPushButton;
class QPlainTextEdit;
class QTabWidget;
class QToolBar;
class QWidget;

namespace mathpractice {

class BoxStack;
class MoreOptions;
class PagePreview;
class PreviewColumns;
class RememberedPlaces;
class SectionPanel;
class SettingsArea;

// What the window reaches of the outside world; tests hand in their own.
struct AppServices {
    std::ostream& console = std::cout;
    // Message boxes and the save dialog; nullptr means Qt's own, modal over the window.
    UserDialogs* dialogs = nullptr;
    const Clock& clock = system_clock();
    // Where the remembered folders and recent sheets are kept: an INI file there, or (empty)
    // the user's own settings of the program.
    std::filesystem::path remembered_file = {};
    // The gradebook 按编号重印 looks codes up in: this file, or (empty) the user's own.
    std::filesystem::path gradebook_file = {};
    // The answer reader that 扫描批改 marks with, made when it is asked for.
    std::function<std::shared_ptr<const scan::AnswerReader>()> answer_reader =
        program_answer_reader;
};

class MathPracticeApp {
  public:
    // Builds the whole window on `root`, which must outlive this object.
    explicit MathPracticeApp(QMainWindow& root);
    MathPracticeApp(QMainWindow& root, AppServices services);
    ~MathPracticeApp();

    MathPracticeApp(const MathPracticeApp&) = delete;
    MathPracticeApp& operator=(const MathPracticeApp&) = delete;

    // Construction and end.
    std::string _get_resource_path(const std::string& relative_path) const;
    void _set_window_icon();
    void _on_closing();

    // Widgets.
    void create_widgets();
    void show_welcome();
    // The current questions in the preview, with `hint` (few_questions_hint.hpp) below them.
    void display_questions(const std::optional<std::string>& hint = std::nullopt);

    // Commands of the three buttons.
    void generate_questions();
    DigitLimit get_digits() const;
    void download_worksheet();
    void download_answer();
    // The print preview of the current questions' worksheet or answer card.
    void print_sheet(SheetKind kind);
    // The print job of the current questions' worksheet or answer card, with the pupil's
    // fields on the worksheet, as printing and the page preview lay them out.
    PrintJob print_job(SheetKind kind) const;
    // The page preview shows the current questions' documents from their first page.
    void update_page_preview();

    // Menu.
    void create_menu_bar();
    void show_about();
    // "使用说明": the user guide.
    void show_user_guide();

    // Sheet files: 打开练习单… asks for a file; open_sheet_file() shows the sheet of `path` in
    // the window (its first section selected) or says why it cannot, and returns whether it
    // did. 保存练习单… writes the sheet to the file it came from or was saved to last, else
    // asks as 另存为… does.
    void open_sheet();
    bool open_sheet_file(const std::filesystem::path& path);
    void save_sheet();
    void save_sheet_as();

    // The whole sheet as the window holds it: the stored sections with the selected one as the
    // widgets show it, the title, the pupil's fields (trimmed) and the sheet's page settings.
    SheetDescription sheet_description() const;
    // Shows `sheet`: its first section in the widgets, its title and sections in the group.
    void show_sheet(SheetDescription sheet);
    // Stores the widgets into the selected section and shows section `index` in them.
    void select_section(std::size_t index);
    const SheetEditor& sheet_editor() const { return editor_; }

    QMainWindow& root;
    ThemeStyle style;

    const MathQuestionGenerator generator;
    // Made in the constructor's body, after the icon, so its font search prints after the icon
    // lines.
    std::optional<PDFGenerator> pdf_generator;

    // The questions of the grid drawn last, and every question shown (those of the grid, or of
    // the sheet's sections one after another).
    std::vector<Question> current_questions;
    std::vector<Question> current_questions_data;

    // The window's widgets, owned by Qt through `root`.
    QWidget* main_frame = nullptr;
    QGroupBox* left_panel = nullptr;
    QWidget* left_canvas = nullptr;
    QWidget* left_content = nullptr;
    QLineEdit* student_name = nullptr;
    QLineEdit* student_class = nullptr;
    QCheckBox* op_add = nullptr;
    QCheckBox* op_sub = nullptr;
    QCheckBox* op_mul = nullptr;
    QCheckBox* op_div = nullptr;
    QComboBox* digits_combo = nullptr;
    QLineEdit* min_value = nullptr;
    QLineEdit* max_value = nullptr;
    QLineEdit* question_count = nullptr;
    QPushButton* generate_btn = nullptr;
    QPushButton* download_worksheet_btn = nullptr;
    QPushButton* download_answer_btn = nullptr;
    // The file menu's entries of the downloads and of printing, enabled with the buttons.
    QAction* download_worksheet_action = nullptr;
    QAction* download_answer_action = nullptr;
    QAction* print_worksheet_action = nullptr;
    QAction* print_answer_action = nullptr;
    QGroupBox* right_panel = nullptr;
    QPlainTextEdit* preview_text = nullptr;
    // The tabs of the text preview (first) and of the pages as they will print.
    QTabWidget* preview_tabs = nullptr;
    std::unique_ptr<PagePreview> page_preview;

    // The "⚙️ 更多选项" section below the buttons.
    std::unique_ptr<MoreOptions> more_options;
    // The "📑 练习单（多节）" group below it.
    std::unique_ptr<SectionPanel> section_panel;
    // The file menu's sheet-file entries and the tool bar of the file menu's commands.
    QAction* generate_action = nullptr;
    QAction* open_sheet_action = nullptr;
    QAction* save_sheet_action = nullptr;
    QAction* save_sheet_as_action = nullptr;
    QMenu* recent_sheets_menu = nullptr;
    QToolBar* tool_bar = nullptr;

    // The selected section as the widgets hold it, in the structure that the command line and
    // the sheet files fill: its heading, the basic settings, the question options, the columns
    // and the column form, over the section's settings that no widget shows. With the further
    // options at their defaults and one section these are the usual settings.
    SheetSectionSettings sheet_settings() const;
    // Sets the widgets from a sheet section.
    void show_sheet_settings(const SheetSectionSettings& section);
    // "👥 全班生成…": a names file and a folder, then one worksheet and one answer card for
    // each pupil, drawn and written pupil by pupil with a progress dialog that can cancel.
    void generate_class_set();
    // 文件 → 按编号重印…: a coded sheet's worksheet and card made again into a chosen folder.
    void reprint_by_code();
    // 批改 → "✅ 批改…", "🔁 错题重练…" and "删除记录…": the marks of a class set's grid, the
    // review sheets of the pupils with mistakes, and records removed.
    void mark_sheets();
    void make_reviews();
    void forget_records();
    // 批改 → "📷 扫描批改…": scans marked as --mark marks them, the answers the reader was unsure
    // of decided by the teacher before they are recorded.
    void mark_scans();
    // 批改 → "📊 班级情况": the class report's pages, and the same PDF as --report.
    void show_class_report();

    // The current text of the digit drop-down list.
    std::string digits_var() const;

    // The text format of each preview tag: title, question, info.
    std::map<std::string, QTextCharFormat, std::less<>> preview_formats;

  private:
    void apply_fonts();
    void create_file_menu(QMenuBar& menu_bar);
    // Both download buttons and their menu entries, after the first successful generation.
    void set_downloads_enabled();
    std::vector<QAction*> command_actions() const;
    // The settings widgets, one section after another.
    void build_settings_widgets(QWidget& content);
    void build_name_and_class(QWidget& content, BoxStack& stack);
    void build_operations(QWidget& content, BoxStack& stack);
    void build_digit_limit(QWidget& content, BoxStack& stack);
    void build_number_range(QWidget& content, BoxStack& stack);
    void build_question_count(QWidget& content, BoxStack& stack);
    void build_command_buttons(QWidget& content, BoxStack& stack);
    void build_more_options(QWidget& content, BoxStack& stack);
    void build_section_panel(QWidget& content, BoxStack& stack);
    void create_tool_bar();
    void fill_recent_menu(QMenu& menu);
    // The further options that apply to the ticked operations, enabled.
    void update_applicable_options();
    // The sheet of sections: the widgets kept into the selected section, the selected section
    // shown in them, the rows of the list.
    void keep_selected_section();
    void show_sheet_section();
    void show_section_rows();
    // Whether 生成 draws the sheet through its plan: several sections or a title.
    bool sheet_drawn_in_sections() const;
    void generate_sheet();
    // The drawn sheet of several sections with the pupil's fields of the download, if the last
    // generation drew one.
    std::optional<SectionedSheet> drawn_sheet(const std::string& name,
                                              const std::string& class_shown) const;
    void write_sheet(const std::filesystem::path& path);
    void build_preview_pane(QWidget& parent);
    void set_minimum_window_size();
    // Question rows go through `columns`, when given, so that their columns line up.
    void write_preview(const std::vector<PreviewRun>& runs, PreviewColumns* columns = nullptr);
    void run_download(DocumentKind kind);
    SectionedSheet section_sheet(SheetSectionSettings section, const std::string& name,
                                 const std::string& class_shown) const;
    static bool wants_section_sheet(SheetSectionSettings section);
    std::string student_class_text() const;
    // The class set's pupils: the questions of each and how each pupil's sheet is drawn, or
    // nothing when the settings are refused (the refusal shown): of the selected section's
    // settings, or of the whole sheet when 生成 draws it in sections.
    struct Pupils {
        Integer count;
        std::function<DrawnSheet(const std::string& name, RandomSource& random)> draw;
    };
    std::optional<Pupils> section_pupils(const SheetSectionSettings& section, std::size_t pupils);
    std::optional<Pupils> sheet_pupils(std::size_t pupils);

    std::ostream& console_;
    std::unique_ptr<RememberedPlaces> remembered_;  // before the dialogs, which use it
    std::unique_ptr<UserDialogs> own_dialogs_;
    UserDialogs& dialogs_;
    const Clock& clock_;
    std::filesystem::path gradebook_file_;
    std::function<std::shared_ptr<const scan::AnswerReader>()> answer_reader_;
    std::unique_ptr<SettingsArea> settings_area_;
    SheetEditor editor_;
    // The last generation's sheet when it was drawn in sections; its questions are also in
    // current_questions_data, section after section (current_questions stays empty then).
    std::optional<SectionedSheet> current_sheet_;
    std::optional<std::filesystem::path> sheet_path_;  // where the sheet was opened or saved
};

}  // namespace mathpractice
