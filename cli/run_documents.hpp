#pragma once
// The documents of one run, written pupil by pupil while the sheets are drawn: the files asked
// for (a class set's in one worksheet and one answer card) and, with --per-pupil, each pupil's
// own pair.

#include "cli/cli_options.hpp"
#include "cli/output_targets.hpp"
#include "commands/document_types.hpp"
#include "commands/message.hpp"
#include "commands/pupil_files.hpp"
#include "commands/streamed_export.hpp"

#include <cstddef>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mathpractice::cli {

class RunDocuments {
  public:
    // Opens the documents of `targets` and the pupils' files for `names` (with their 学号
    // `numbers`, or none), before anything is drawn. The worksheet and the answer card of one big
    // sheet (`questions` at least side_by_side_questions) are written side by side, the second with
    // fonts of its own.
    RunDocuments(const CliOptions& options, const std::vector<Target>& targets,
                 const std::vector<std::string>& names, const std::vector<std::string>& numbers,
                 const std::tm& now, const PDFGenerator& pdf_generator, const Integer& questions);

    // Pupil `index`'s sheet into every document: the run's files and the pupil's own pair.
    void write(std::size_t index, const Sheet& sheet);
    void write(std::size_t index, const SectionedSheet& sheet);

    // The messages of the documents in order, then what there is of the pupils' files: every
    // pair, or the first failure and the files written. `generated` false when the draw failed.
    std::vector<Message> finish(bool generated);

  private:
    template <class AnySheet>
    void write_sheet(std::size_t index, const AnySheet& sheet);

    bool class_set_;
    bool side_by_side_;
    std::vector<std::unique_ptr<StreamedExport>> exports_;
    std::optional<PupilFiles> pupil_files_;
};

}  // namespace mathpractice::cli
