#pragma once
// The gradebook on the command line: the recording of a run's coded sheets, and the commands of
// the gradebook itself (--from-code, --marks, --review, --forget).

#include "cli/cli_options.hpp"
#include "commands/recorded_sheet.hpp"
#include "gradebook/gradebook.hpp"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace mathpractice::cli {

// Whether the run's sheets get codes and are recorded: a class set, a sheet file or a preset,
// or --code, whenever documents are written.
bool records_run(const CliOptions& options);

// The run's sheets, coded as they are drawn and recorded together once the documents are
// written.
class RunRecorder {
  public:
    // Opens the gradebook; throws GradebookError. The seed of the run is --seed, or one drawn
    // here so that every sheet can be drawn again.
    explicit RunRecorder(const CliOptions& options);

    std::uint64_t seed() const { return seed_; }
    // What the sheets are drawn from, and the pupils (one unnamed sheet for a single sheet).
    void start(const CliOptions& options, const std::vector<std::string>& names,
               const SheetDescription* description);
    // The font family the documents are laid out in, kept with every sheet added after.
    void set_font(std::string family) { font_ = std::move(family); }
    // The code of sheet `place`, kept for commit().
    std::string add(std::size_t place, DrawnSheet sheet);
    // The text of the QR code of the sheet added last.
    const std::string& qr_text() const { return qr_text_; }
    // Records the class and every sheet in one transaction; the failure's text, if any.
    std::optional<std::string> commit();

  private:
    Gradebook gradebook_;
    std::uint64_t seed_;
    std::optional<SheetRecipe> recipe_;
    std::optional<std::string> class_name_;
    std::vector<std::string> names_;
    std::vector<std::string> taken_codes_;
    std::vector<std::pair<std::size_t, SheetRecord>> sheets_;
    std::string qr_text_;
    std::optional<std::string> font_;
};

// A JSON object of a sheet with "code" last, or the object itself without a code.
std::string with_code(const std::string& object, const std::string& code);

bool is_gradebook_command(const CliOptions& options);
int run_gradebook_command(const CliOptions& options, std::ostream& out, std::ostream& err);

}  // namespace mathpractice::cli
