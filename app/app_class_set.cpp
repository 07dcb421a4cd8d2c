// "👥 全班生成…": one worksheet and one paired answer card for every pupil of a names file, in a
// chosen folder, through the class-set code that the command line runs: a pair of files for
// each pupil, or all sheets in one file and all cards in another.

#include "app/math_practice_app.hpp"
#include "app/more_options.hpp"
#include "commands/class_set.hpp"
#include "commands/columns_check.hpp"
#include "commands/export_naming.hpp"
#include "commands/free_names.hpp"
#include "commands/page_style.hpp"
#include "commands/per_page_check.hpp"
#include "commands/pupil_files.hpp"
#include "commands/streamed_export.hpp"
#include "documents/utf8_path.hpp"
#include "questions/random_source.hpp"

#include <QCheckBox>
#include <QLineEdit>

#include <array>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace mathpractice {

void MathPracticeApp::generate_class_set() {
    const std::string names_path = dialogs_.ask_open_path(
        "选择学生名单（每行一个名字）", {{"文本文件", "*.txt"}, {"所有文件", "*.*"}});
    if (names_path.empty()) return;
    const std::string folder = dialogs_.ask_folder("选择保存练习题和答案卡的文件夹");
    if (folder.empty()) return;

    std::vector<std::string> names;
    try {
        names = read_names_file(path_from_utf8(names_path));
    } catch (const NamesFileError& error) {
        dialogs_.show_message({MessageKind::error, "错误", error.what()});
        return;
    }
    std::string notice;
    if (const auto repeated = repeated_names(names); !repeated.empty()) {
        notice = repeated_names_warning(repeated);
        names = distinguishable_names(names);
    }

    const SheetSectionSettings section = sheet_settings();
    auto columns_or_page = section_columns_refusal(*pdf_generator, section, "每行题数");
    if (!columns_or_page) {
        columns_or_page = section_per_page_refusal(*pdf_generator, section, "每页题数");
    }
    if (columns_or_page) {
        dialogs_.show_message({MessageKind::warning, "提示", *columns_or_page});
        return;
    }
    auto made =
        ClassSetPlan::make(section.settings, section.options, names.size(), student_class_text());
    if (const Message* refusal = std::get_if<Message>(&made)) {
        dialogs_.show_message(*refusal);
        return;
    }
    const ClassSetPlan& plan = std::get<ClassSetPlan>(made);

    // One time stamp for every file, so that they pair up; default names never replace a file.
    const std::tm now = clock_.local_now();
    const std::filesystem::path folder_path = path_from_utf8(folder);
    const bool combined = more_options->class_set_combined->isChecked();
    // Every page written reports the pupil again, so that a long sheet keeps the dialog
    // answering and its 取消 stops the sheet at once.
    std::unique_ptr<Progress> progress;
    std::size_t pupil = 0;
    const ExportProgress pages = [&progress, &pupil](std::size_t) {
        return !progress || progress->step(pupil);
    };
    // Two files for the class, or a worksheet and an answer card for each pupil.
    std::vector<std::unique_ptr<StreamedExport>> exports;
    // The two combined files take the first suffix free for both.
    std::shared_ptr<SharedNameClaim> combined_names;
    if (combined) {
        const DocumentKind kinds[] = {DocumentKind::worksheet, DocumentKind::answer_sheet};
        std::vector<std::filesystem::path> paths;
        for (const DocumentKind kind : kinds) {
            paths.push_back(folder_path / path_from_utf8(default_file_name(kind, now)));
        }
        combined_names = std::make_shared<SharedNameClaim>(std::filesystem::path(), paths);
        for (std::size_t i = 0; i < std::size(kinds); ++i) {
            exports.push_back(std::make_unique<StreamedExport>(
                kinds[i], [combined_names, i] { return combined_names->take(i); }, *pdf_generator,
                *section.columns, pages));
        }
    }
    PupilFiles pupil_files(folder_path, names, now, *pdf_generator, *section.columns, pages);
    // Every pupil's sheet as a sheet of one section on the classroom pages; 4 columns, the box's
    // start, leave each form its own default.
    SheetSectionSettings sheet_section = section;
    if (sheet_section.columns == 4) sheet_section.columns.reset();
    const auto add_sheet = [&sheet_section](StreamedExport& document, const Sheet& sheet) {
        document.add(one_section_sheet(sheet_section, sheet.questions, sheet.student_name,
                                       sheet.student_class, true),
                     true);
    };

    // Pupil by pupil: each sheet is drawn and its pages written before the next, so a cancel
    // stops at once; unfinished files are dropped, the pupils' finished ones stay.
    bool completed = true;
    Message drawn = class_set_success(names.size(), plan.count());
    progress = dialogs_.show_progress("正在为全班生成练习题和答案卡…", names.size());
    try {
        for (; pupil < names.size(); ++pupil) {
            if (progress && !progress->step(pupil)) {
                completed = false;
                break;
            }
            const Sheet sheet = plan.draw(names[pupil], process_random_source());
            if (combined) {
                for (const auto& document : exports) add_sheet(*document, sheet);
                if (exports[0]->cancelled() || exports[1]->cancelled()) {
                    completed = false;
                    break;
                }
            } else if (!pupil_files.write(
                           pupil, [&](StreamedExport& document) { add_sheet(document, sheet); })) {
                completed = false;
                drawn = *pupil_files.failure();
                break;
            }
        }
        if (completed && progress && !progress->step(names.size())) completed = false;
    } catch (...) {
        completed = false;
        drawn = current_generation_failure();
    }
    progress.reset();
    const bool cancelled = !completed && drawn.kind == MessageKind::information;

    if (!combined) {
        // What was drawn or what failed, then which files there are.
        Message summary = drawn;
        if (cancelled) {
            summary =
                pupil_files.files_written() == 0
                    ? Message{MessageKind::information, "提示", "已取消全班生成，没有写入文件。"}
                    : Message{MessageKind::information, "提示",
                              "已取消全班生成。\n\n" + pupil_files.files_text(false)};
        } else {
            summary.text += "\n\n" + pupil_files.files_text(completed);
        }
        if (completed && !notice.empty()) summary.text += "\n\n" + notice;
        dialogs_.show_message(summary);
        return;
    }

    std::vector<Message> results;
    for (const auto& document : exports) results.push_back(document->finish(completed));
    if (cancelled) {
        dialogs_.show_message({MessageKind::information, "提示", "已取消全班生成，没有写入文件。"});
        return;
    }
    if (!completed) {
        dialogs_.show_message(drawn);
        return;
    }
    // One summary: what was drawn, where each document went, and any repeated names.
    Message summary = drawn;
    for (const Message& result : results) {
        summary.text += "\n\n" + result.text;
        if (result.kind != MessageKind::information) {
            summary.kind = result.kind;
            summary.title = result.title;
        }
    }
    if (!notice.empty()) summary.text += "\n\n" + notice;
    dialogs_.show_message(summary);
}

}  // namespace mathpractice
