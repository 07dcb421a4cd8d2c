#pragma once
// The gradebook: one SQLite file of classes, pupils, the sheets made for them (code, settings
// and seed, enough to make each again) with their questions, and the marks. Opened files are
// checked before anything is written: a file that is not SQLite, a damaged one, a database of
// another program and one of a newer version are refused and left as they are. Every write runs
// in one transaction (WAL, with a busy timeout, so that the window and the command line may have
// it open at once).

#include "gradebook/gradebook_schema.hpp"
#include "gradebook/sqlite_handle.hpp"
#include "questions/random_source.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mathpractice {

struct QuestionRecord {
    int number = 0;   // from 1 through the whole sheet, as marks name it
    int section = 0;  // from 0
    std::string kind;
    std::string text;
    std::string answer;
};

struct SheetRecord {
    std::string code;  // filled in by record_sheet
    std::optional<std::int64_t> class_id;
    std::optional<std::int64_t> pupil_id;
    std::string made;             // "2024-09-01 08:30"
    std::string program_version;  // "1.0.0"
    std::string form;             // how the sheet is drawn again from its settings
    std::string settings;         // the sheet file text of its settings
    std::string seed;             // the decimal seed of the run
    std::int64_t place = 0;       // the pupil's place among the sheets drawn from the seed
    // The font family its worksheet was laid out in ("WenQuanYi Zen Hei"); none when unknown.
    std::optional<std::string> font;
    std::vector<QuestionRecord> questions;
};

struct StoredSheet {
    std::int64_t id = 0;
    SheetRecord record;
    std::string pupil_name;  // "" for a sheet of no recorded pupil
    std::string class_name;
};

struct PupilRecord {
    std::int64_t id = 0;
    std::string name;
    std::int64_t place = 0;
};

// One pupil's latest marked sheet and the numbers they got wrong there.
struct PupilMistakes {
    PupilRecord pupil;
    std::int64_t sheet_id = 0;
    std::vector<int> wrong;
};

class Gradebook {
  public:
    // Opens the file, creating it (mode 0600 on POSIX, its folder too) when missing, and brings
    // an older version up to date after a copy "FILE.bak-vN". Throws GradebookError, leaving a
    // refused file as it was.
    static Gradebook open(const std::filesystem::path& path);
    // The same with other steps, for the tests of migrations.
    static Gradebook open(const std::filesystem::path& path,
                          const std::vector<MigrationStep>& steps);

    sqlite3* handle() const { return db_.get(); }
    // A write of several steps; nothing of it stays unless committed.
    sqlite::Transaction transaction() const { return sqlite::Transaction(db_.get()); }

    // The class by name, created when new, with these pupils at their places (from 1); pupils
    // already there keep their records. The pupils' ids in the order given.
    std::int64_t record_class(const std::string& name, const std::vector<std::string>& pupils,
                              std::vector<std::int64_t>* pupil_ids = nullptr);
    // Records the sheet under a new code drawn from `random` (unique in the file); the code.
    std::string record_sheet(SheetRecord record, RandomSource& random);
    // Records the sheet under its own code, drawn before; the sheet's id.
    std::int64_t record_coded_sheet(const SheetRecord& record);

    std::optional<StoredSheet> find_sheet(const std::string& code) const;
    std::optional<StoredSheet> sheet(std::int64_t sheet_id) const;
    std::optional<std::int64_t> find_class(const std::string& name) const;
    std::vector<PupilRecord> pupils(std::int64_t class_id) const;
    // The pupil's newest sheet, if any.
    std::optional<std::int64_t> latest_sheet(std::int64_t pupil_id) const;
    std::size_t question_count(std::int64_t sheet_id) const;
    std::vector<QuestionRecord> questions(std::int64_t sheet_id) const;

    // Marks every question of the sheet, wrong where `wrong` names it, replacing earlier marks,
    // and counts them per section and kind for the class report.
    void record_marks(std::int64_t sheet_id, const std::vector<int>& wrong,
                      const std::string& when);
    // The pupils of the class (all classes without one) whose latest marked sheet has a
    // mistake, and those with none, in the order of the class list.
    std::vector<PupilMistakes> latest_mistakes(std::optional<std::int64_t> class_id) const;

    // Removes a class, or the pupils of that name (in `class_id` only, when given), with all
    // their sheets, questions and marks, then compacts the file so that nothing of them stays
    // readable in it. The number of classes and pupils removed.
    std::size_t forget(const std::string& name, std::optional<std::int64_t> class_id);

  private:
    static Gradebook open_once(const std::filesystem::path& path,
                               const std::vector<MigrationStep>& steps);
    explicit Gradebook(sqlite::Connection db) : db_(std::move(db)) {}
    // The statement of `sql` (a literal of this file), prepared on first use and kept: writes
    // repeated for every sheet of a class set do not prepare their statements again.
    sqlite::Statement& kept(const char* sql);

    sqlite::Connection db_;
    // Finalized before the connection closes (members go in reverse order).
    std::vector<std::pair<const char*, std::unique_ptr<sqlite::Statement>>> kept_;
};

}  // namespace mathpractice
