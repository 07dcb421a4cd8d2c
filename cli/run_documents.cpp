/*
 * Fans each pupil's sheet out to all the documents of a run. The constructor sets up the exports,
 * write is then called once per pupil with that pupil's index, and finish closes the exports and
 * gathers their messages. The shared files and the optional per-pupil files are handled
 * separately, and one flag decides whether the shared ones are worked on side by side.
 */
#include "cli/run_documents.hpp"

#include "commands/file_paths.hpp"
#include "documents/side_by_side.hpp"

#include <filesystem>

namespace mathpractice::cli {

// The side-by-side flag reads the class set flag, so the members must stay declared in that order.
// Class sets and reviews never run side by side, nor does a run with a single target.
RunDocuments::RunDocuments(const CliOptions& options, const std::vector<Target>& targets,
                           const std::vector<std::string>& names,
                           const std::vector<std::string>& numbers, const std::tm& now,
                           const PDFGenerator& pdf_generator, const Integer& questions)
    : class_set_(options.names_file.has_value() || options.review),
      side_by_side_(!class_set_ && targets.size() == 2 && questions >= side_by_side_questions) {
    for (const Target& target : targets) {
        // The first export finds the list empty and takes the shared fonts; when running side by
        // side, the second gets its own, so the two do not work on the same fonts at once.
        const FontUse fonts = side_by_side_ && !exports_.empty() ? FontUse::own : FontUse::shared;
        if (target.names) {
            // The lambda copies the shared pointer, which keeps the claim alive for as long as the
            // export may ask for its name.
            exports_.push_back(std::make_unique<StreamedExport>(
                target.kind,
                [names = target.names, name = target.name] { return names->take(name); },
                pdf_generator, options.columns(), nullptr, fonts));
        } else {
            exports_.push_back(std::make_unique<StreamedExport>(
                target.kind, target.path, target.existing, pdf_generator, options.columns(),
                std::filesystem::path(), nullptr, fonts));
        }
    }
    // Needs the output folder to be set whenever per-pupil files are asked for.
    if (options.per_pupil) {
        pupil_files_.emplace(path_from_utf8(*options.out_folder), names, numbers, now,
                             pdf_generator, options.columns());
    }
}

template <class AnySheet>
void RunDocuments::write_sheet(std::size_t index, const AnySheet& sheet) {
    // Each step adds to its own export and only reads the sheet, so the steps do not depend on
    // each other.
    run_steps(exports_.size(), side_by_side_,
              [&](std::size_t document) { exports_[document]->add(sheet, class_set_); });
    if (pupil_files_) {
        pupil_files_->write(index, [&sheet](StreamedExport& own) { own.add(sheet, true); });
    }
}

void RunDocuments::write(std::size_t index, const Sheet& sheet) { write_sheet(index, sheet); }

void RunDocuments::write(std::size_t index, const SectionedSheet& sheet) {
    write_sheet(index, sheet);
}

std::vector<Message> RunDocuments::finish(bool generated) {
    // Sized beforehand so that each step fills its own slot and the messages keep the order of the
    // targets, whichever export finishes first.
    std::vector<Message> results(exports_.size());
    run_steps(exports_.size(), side_by_side_,
              [&](std::size_t i) { results[i] = exports_[i]->finish(generated); });
    if (!pupil_files_) return results;
    // A failure of the pupils' files takes precedence over the outcome of the draw. After a failed
    // draw, the warning appears only if some files were already written.
    if (const auto& failure = pupil_files_->failure()) {
        results.push_back({failure->kind, failure->title,
                           failure->text + "\n" + pupil_files_->files_text(false)});
    } else if (generated) {
        results.push_back({MessageKind::information, "成功", pupil_files_->files_text(true)});
    } else if (pupil_files_->files_written() > 0) {
        results.push_back({MessageKind::warning, "提示", pupil_files_->files_text(false)});
    }
    return results;
}

}  // namespace mathpractice::cli
