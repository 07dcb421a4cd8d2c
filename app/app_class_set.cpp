// "👥 全班生成…": one worksheet and one paired answer card for every pupil of a names file, in a
// chosen folder, through the class-set code that the command line runs: a pair of files for
// each pupil, or all sheets in one file and all cards in another.

#include "app/math_practice_app.hpp"
#include "app/more_options.hpp"
#include "commands/class_set.hpp"
#include "commands/columns_check.hpp"
#include "commands/export_naming.hpp"
#include "commands/file_paths.hpp"
#include "commands/free_names.hpp"
#include "commands/generate_command.hpp"
#include "commands/page_style.hpp"
#include "commands/per_page_check.hpp"
#include "commands/pupil_files.hpp"
#include "commands/recorded_sheet.hpp"
#include "commands/sheet_plan.hpp"
#include "commands/streamed_export.hpp"

#include <QCheckBox>
#include <QLineEdit>

#include <array>
#include <cstddef>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mathpractice {

namespace {

constexpr const char* cancelled_text = "已取消全班生成，没有写入文件。";

// The most names the question before a class set shows.
constexpr std::size_t names_shown = 5;

// "读到 32 名学生：张三、李四、王五、赵六、孙七……\n\n为每名学生生成练习题和答案卡吗？"
std::string names_read_text(const std::vector<std::string>& names) {
    std::string text = "读到 " + std::to_string(names.size()) + " 名学生：";
    for (std::size_t i = 0; i < names.size() && i < names_shown; ++i) {
        if (i > 0) text += "、";
        text += names[i];
    }
    if (names.size() > names_shown) text += "……";
    return text + "\n\n为每名学生生成练习题和答案卡吗？";
}

// Where the class set goes in the chosen folder: a worksheet and an answer card for each
// pupil, or all sheets in one file and all cards in another.
class ClassSetFiles {
  public:
    // Default names never replace a file; the two combined files take the first suffix free
    // for both. `pages` hears of every page written and may stop the run.
    ClassSetFiles(bool combined, const std::filesystem::path& folder, const ClassNames& class_names,
                  const std::tm& now, const PDFGenerator& pdf_generator,
                  const SheetSectionSettings& section, const ExportProgress& pages)
        : sheet_section_(section) {
        // Every pupil's sheet as a sheet of one section on the classroom pages.
        if (!combined) {
            pupil_files_.emplace(folder, class_names.names, class_names.numbers, now, pdf_generator,
                                 section.columns.value_or(4), pages);
            return;
        }
        const DocumentKind kinds[] = {DocumentKind::worksheet, DocumentKind::answer_sheet};
        std::vector<std::filesystem::path> paths;
        for (const DocumentKind kind : kinds) {
            paths.push_back(folder / path_from_utf8(default_file_name(kind, now)));
        }
        const auto names_claim = std::make_shared<SharedNameClaim>(std::filesystem::path(), paths);
        for (std::size_t i = 0; i < std::size(kinds); ++i) {
            exports_.push_back(std::make_unique<StreamedExport>(
                kinds[i], [names_claim, i] { return names_claim->take(i); }, pdf_generator,
                section.columns.value_or(4), pages));
        }
    }

    // Writes pupil `index`'s sheet; false when the run stops there, cancelled or failed (the
    // failure of a pupil's files then in failure()). A sheet of the window's one section is
    // laid out as a sheet of that section; a sheet of sections as it was drawn.
    bool add(std::size_t index, const DrawnSheet& drawn) {
        const auto add_sheet = [this, &drawn](StreamedExport& document) {
            if (const Sheet* sheet = std::get_if<Sheet>(&drawn)) {
                document.add(one_section_sheet(sheet_section_, sheet->questions,
                                               sheet->student_name, sheet->student_class, true),
                             true);
            } else {
                document.add(std::get<SectionedSheet>(drawn), true);
            }
        };
        if (pupil_files_) return pupil_files_->write(index, add_sheet);
        for (const auto& document : exports_) add_sheet(*document);
        return !exports_[0]->cancelled() && !exports_[1]->cancelled();
    }

    std::optional<Message> failure() const {
        return pupil_files_ ? pupil_files_->failure() : std::nullopt;
    }

    // The one message of the run: what was drawn (`drawn`, or why it stopped), where the files
    // went, then any repeated names (`notice`) when the run completed. Finishes the combined
    // files; a run that did not complete leaves none of them.
    Message summary(bool completed, const Message& drawn, const std::string& notice) {
        const bool cancelled = !completed && drawn.kind == MessageKind::information;
        Message shown = pupil_files_ ? pupil_summary(completed, cancelled, drawn)
                                     : combined_summary(completed, cancelled, drawn);
        if (completed && !notice.empty()) shown.text += "\n\n" + notice;
        return shown;
    }

  private:
    // What was drawn or what failed, then which files there are.
    Message pupil_summary(bool completed, bool cancelled, const Message& drawn) const {
        if (!cancelled) {
            return {drawn.kind, drawn.title,
                    drawn.text + "\n\n" + pupil_files_->files_text(completed)};
        }
        if (pupil_files_->files_written() == 0) {
            return {MessageKind::information, "提示", cancelled_text};
        }
        return {MessageKind::information, "提示",
                "已取消全班生成。\n\n" + pupil_files_->files_text(false)};
    }

    // What was drawn and where each document went.
    Message combined_summary(bool completed, bool cancelled, const Message& drawn) {
        std::vector<Message> results;
        for (const auto& document : exports_) results.push_back(document->finish(completed));
        if (cancelled) return {MessageKind::information, "提示", cancelled_text};
        if (!completed) return drawn;
        Message shown = drawn;
        for (const Message& result : results) {
            shown.text += "\n\n" + result.text;
            if (result.kind != MessageKind::information) {
                shown.kind = result.kind;
                shown.title = result.title;
            }
        }
        return shown;
    }

    SheetSectionSettings sheet_section_;
    std::vector<std::unique_ptr<StreamedExport>> exports_;  // the class's two files
    std::optional<PupilFiles> pupil_files_;
};

}  // namespace

std::optional<MathPracticeApp::Pupils> MathPracticeApp::section_pupils(
    const SheetSectionSettings& section, std::size_t pupils) {
    auto columns_or_page = section_columns_refusal(*pdf_generator, section, "每行题数");
    if (!columns_or_page) {
        columns_or_page = section_per_page_refusal(*pdf_generator, section, "每页题数");
    }
    if (columns_or_page) {
        dialogs_.show_message({MessageKind::warning, "提示", *columns_or_page});
        return std::nullopt;
    }
    auto made = ClassSetPlan::make(section.settings, section.options, pupils, student_class_text());
    if (const Message* refusal = std::get_if<Message>(&made)) {
        dialogs_.show_message(*refusal);
        return std::nullopt;
    }
    auto plan = std::make_shared<const ClassSetPlan>(std::move(std::get<ClassSetPlan>(made)));
    return Pupils{plan->count(), [plan](const std::string& name, RandomSource& random) {
                      return DrawnSheet(plan->draw(name, random));
                  }};
}

// The whole sheet, every section for every pupil, through the plan that the command line's
// class set of a sheet file draws from, with the same checks and messages as 生成.
std::optional<MathPracticeApp::Pupils> MathPracticeApp::sheet_pupils(std::size_t pupils) {
    keep_selected_section();
    auto made = SheetPlan::make(sheet_description(), pupils);
    if (const Message* refusal = std::get_if<Message>(&made)) {
        dialogs_.show_message(*refusal);
        return std::nullopt;
    }
    auto plan = std::make_shared<const SheetPlan>(std::move(std::get<SheetPlan>(made)));
    if (auto refused = plan->columns_refusal(*pdf_generator)) {
        dialogs_.show_message({MessageKind::warning, "提示", *refused});
        return std::nullopt;
    }
    return Pupils{plan->count(), [plan](const std::string& name, RandomSource& random) {
                      return DrawnSheet(plan->draw(name, random));
                  }};
}

void MathPracticeApp::generate_class_set() {
    dialogs_.use_folder(DialogPlace::names);
    const std::string names_path =
        dialogs_.ask_open_path("选择学生名单（每行一个名字，或带“姓名”列的表格）",
                               {{"名单文件", "*.txt *.csv *.tsv"}, {"所有文件", "*.*"}});
    if (names_path.empty()) return;
    dialogs_.use_folder(DialogPlace::output);
    const std::string folder = dialogs_.ask_folder("选择保存练习题和答案卡的文件夹");
    if (folder.empty()) return;

    ClassNames class_names;
    try {
        class_names = read_class_names(path_from_utf8(names_path));
    } catch (const NamesFileError& error) {
        dialogs_.show_message({MessageKind::error, "错误", error.what()});
        return;
    }
    const std::vector<std::string>& names = class_names.names;
    const SheetSectionSettings section = sheet_settings();
    std::optional<Pupils> pupils = sheet_drawn_in_sections()
                                       ? sheet_pupils(names.size())
                                       : section_pupils(section, names.size());
    if (!pupils) return;
    // The names as read, so that a list of the wrong column or in an unexpected encoding is
    // seen before any file is written.
    if (!dialogs_.ask_question("全班生成", names_read_text(names))) return;

    // Every page written reports the pupil again, so that a long sheet keeps the dialog
    // answering and its 取消 stops the sheet at once.
    std::unique_ptr<Progress> progress;
    std::size_t pupil = 0;
    const ExportProgress pages = [&progress, &pupil](std::size_t) {
        return !progress || progress->step(pupil);
    };
    // One time stamp for every file, so that they pair up.
    ClassSetFiles files(more_options->class_set_combined->isChecked(), path_from_utf8(folder),
                        class_names, clock_.local_now(), *pdf_generator, section, pages);

    // Pupil by pupil: each sheet is drawn and its pages written before the next, so a cancel
    // stops at once; unfinished files are dropped, the pupils' finished ones stay.
    bool completed = true;
    Message drawn = class_set_success(names.size(), pupils->count);
    progress = dialogs_.show_progress("正在为全班生成练习题和答案卡…", names.size());
    try {
        for (; pupil < names.size(); ++pupil) {
            if (progress && !progress->step(pupil)) {
                completed = false;
                break;
            }
            if (!files.add(pupil, pupils->draw(names[pupil], process_random_source()))) {
                completed = false;
                if (const auto failure = files.failure()) drawn = *failure;
                break;
            }
        }
        if (completed && progress && !progress->step(names.size())) completed = false;
    } catch (...) {
        completed = false;
        drawn = current_generation_failure();
    }
    progress.reset();
    dialogs_.show_message(files.summary(completed, drawn, class_names.notice));
}

}  // namespace mathpractice
