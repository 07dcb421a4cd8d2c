/*
 * Keeps classes, pupils, sheets, questions and marks in one SQLite file. Opening checks that the
 * file is a gradebook before changing it, then brings an older format up to date, with a backup
 * first. The methods share that one connection: a class and its pupils are recorded first, sheets
 * then refer to their ids, and marks refer to the questions of a recorded sheet. Marking also
 * rebuilds the per-sheet counts that class_marks reads.
 */
#include "gradebook/gradebook.hpp"

#include <chrono>
#include <thread>

#include "gradebook/sheet_code.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fstream>
#include <functional>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace mathpractice {
namespace {

namespace fs = std::filesystem;

// u8string() gives UTF-8 on every platform, but as char8_t, so the bytes are copied one by one
// into an ordinary string for the messages.
std::string shown(const fs::path& path) {
    const std::u8string text = path.u8string();
    return "“" + std::string(text.begin(), text.end()) + "”";
}

// Creates an empty file that only the user may read and write, and its folder when missing.
void create_private_file(const fs::path& path) {
    std::error_code error;
    // A bare file name has an empty parent path and needs no folder.
    if (!path.parent_path().empty() && !fs::exists(path.parent_path(), error)) {
        fs::create_directories(path.parent_path(), error);
        if (error) {
            throw GradebookError("无法创建成绩册的文件夹" + shown(path.parent_path()) + "：" +
                                 error.message());
        }
#ifndef _WIN32
        // Applies only when the folder was just made; one that was already there keeps its
        // permissions.
        fs::permissions(path.parent_path(), fs::perms::owner_all, error);
#endif
    }
#ifdef _WIN32
    // The user's own AppData keeps the file theirs; the mode only makes it writable.
    const int fd =
        _wopen(path.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
    // _O_EXCL makes the call fail when the file exists, so its contents are left alone.
    if (fd < 0 && errno == EEXIST) return;
    if (fd < 0) throw GradebookError("无法创建成绩册" + shown(path));
    _close(fd);
#else
    // Another run that made it first is as good.
    const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    // O_EXCL makes the call fail on an existing file instead of opening it, so nothing in it is
    // touched. The mode is given at creation, which leaves no moment when a new file is open to
    // others.
    if (fd < 0 && errno == EEXIST) return;
    if (fd < 0) throw GradebookError("无法创建成绩册" + shown(path));
    ::close(fd);
#endif
}

// Whether the file begins as every SQLite database does.
bool has_sqlite_header(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::array<char, 16> header{};
    // A file shorter than 16 bytes puts the stream in a failed state, so the test below is false
    // for it.
    file.read(header.data(), header.size());
    // The length is spelled out because the header ends in a zero byte, at which a string_view
    // made from the bare literal would stop.
    return file && std::string_view(header.data(), header.size()) ==
                       std::string_view("SQLite format 3\0", 16);
}

// Gives the first column of the first row, or 0 when there is no row. It serves any query for a
// single integer, such as the table count in open_once.
std::int64_t pragma_integer(sqlite3* db, const char* sql) {
    sqlite::Statement statement(db, sql);
    return statement.step() ? statement.integer(0) : 0;
}

// A copy of the whole database through SQLite's backup, so that a half-written copy never
// passes for one: it is written under a temporary name and renamed.
void back_up(sqlite3* db, const fs::path& path, int version) {
    // Both names grow from the full file name: "a.db" at version 3 is written as
    // "a.db.bak-v3.part" and ends up as "a.db.bak-v3". concat changes a path in place, hence the
    // copies.
    const fs::path copy = fs::path(path).concat(".bak-v" + std::to_string(version));
    const fs::path partial = fs::path(copy).concat(".part");
    std::error_code ignored;
    // A partial file left by an interrupted run has to go first, because create_private_file
    // accepts a file that already exists.
    fs::remove(partial, ignored);
    // Made before SQLite opens it, so that the copy is as private as the gradebook itself.
    create_private_file(partial);
    {
        sqlite::Connection target =
            sqlite::open(partial, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
        // Declared after target, so it is finished before that connection goes away. The block
        // ends both before the rename.
        const std::unique_ptr<sqlite3_backup, decltype(&sqlite3_backup_finish)> backup(
            sqlite3_backup_init(target.get(), "main", db, "main"), sqlite3_backup_finish);
        // When the backup cannot start, SQLite returns null and leaves the error code in the
        // target connection, not in the source.
        if (!backup) sqlite::check(target.get(), sqlite3_errcode(target.get()), "无法备份成绩册");
        // -1 asks for all pages in a single step.
        sqlite::check(target.get(), sqlite3_backup_step(backup.get(), -1), "无法备份成绩册");
    }
    std::error_code error;
    // Replaces an earlier backup of the same version, if there is one.
    fs::rename(partial, copy, error);
    if (error) throw GradebookError("无法备份成绩册到" + shown(copy) + "：" + error.message());
}

void migrate(sqlite3* db, const fs::path& path, const std::vector<MigrationStep>& steps,
             std::int64_t version) {
    // A new gradebook has version 0 and nothing to save. The copy is made before the transaction
    // starts, so it holds the state before any step.
    if (version > 0) back_up(db, path, static_cast<int>(version));
    sqlite::Transaction transaction(db);
    // Another run may have brought the file up to date while this one waited for the lock.
    version = pragma_integer(db, "PRAGMA user_version");
    // The application id is written in the same transaction as the first version number; open_once
    // relies on finding both together.
    if (version == 0) {
        sqlite::execute(
            db, ("PRAGMA application_id = " + std::to_string(gradebook_application_id)).c_str());
    }
    // The steps must stand in ascending order, as the last one run sets the final user_version. At
    // version 2 with steps 1 to 4, steps 3 and 4 run and the file ends at 4.
    for (const MigrationStep& step : steps) {
        if (step.version <= version) continue;
        sqlite::execute(db, step.sql);
        sqlite::execute(db, ("PRAGMA user_version = " + std::to_string(step.version)).c_str());
    }
    transaction.commit();
}

}  // namespace

Gradebook Gradebook::open(const fs::path& path) { return open(path, gradebook_migrations()); }

Gradebook Gradebook::open(const fs::path& path, const std::vector<MigrationStep>& steps) {
    // Opening a file that another run is creating at the same moment can find it locked in
    // ways SQLite's busy timeout does not cover (the switch to WAL): try again for a while.
    constexpr int tries = 100;
    // Leaves by returning a gradebook or by throwing: errors other than busy pass straight
    // through, and the hundredth busy one is rethrown.
    for (int attempt = 1;; ++attempt) {
        try {
            return open_once(path, steps);
        } catch (const GradebookBusyError&) {
            if (attempt == tries) throw;
            // The pause runs through 25, 30, 35, 40, 45, 50 and 20 milliseconds and starts over,
            // so 99 pauses add up to about 3.5 seconds besides the tries themselves.
            std::this_thread::sleep_for(std::chrono::milliseconds(20 + attempt % 7 * 5));
        }
    }
}

Gradebook Gradebook::open_once(const fs::path& path, const std::vector<MigrationStep>& steps) {
    std::error_code error;
    const bool existed = fs::exists(path, error);
    if (!existed) create_private_file(path);
    // When the size cannot be read, the file does not count as empty and has to pass the header
    // check.
    const bool empty = fs::file_size(path, error) == 0 && !error;
    // An empty file has no header yet, but SQLite accepts it as a new database.
    if (!empty && !has_sqlite_header(path)) {
        throw GradebookError("成绩册" + shown(path) + "不是 SQLite 数据库，没有改动它");
    }
    sqlite::Connection db = sqlite::open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
    sqlite3_busy_timeout(db.get(), 5000);
    // The list of steps must not be empty, and its last entry must carry the highest version.
    const int latest = steps.back().version;
    std::int64_t version = 0;
    std::int64_t application = 0;
    std::int64_t tables = 0;
    try {
        version = pragma_integer(db.get(), "PRAGMA user_version");
        application = pragma_integer(db.get(), "PRAGMA application_id");
        tables = pragma_integer(db.get(), "SELECT count(*) FROM sqlite_schema");
    } catch (const GradebookError&) {
        throw GradebookError("成绩册" + shown(path) + "已损坏，无法读取，没有改动它");
    }
    // Only an empty file or a database with nothing in it (one that another run has just
    // created and not yet filled) becomes a new gradebook: any other database is someone else's.
    const bool blank = empty || (tables == 0 && version == 0 && application == 0);
    // A file with contents needs both the right application id and a version above 0. Either one
    // alone is not enough.
    if (!blank && (application != gradebook_application_id || version == 0)) {
        throw GradebookError("成绩册" + shown(path) +
                             "是别的程序的数据库，不是本程序的成绩册，没有改动它");
    }
    if (version > latest) {
        throw GradebookError("成绩册" + shown(path) + "来自更新版本的程序（格式第 " +
                             std::to_string(version) + " 版，本程序只认识到第 " +
                             std::to_string(latest) + " 版），没有改动它；请升级本程序");
    }
    // Switching to WAL writes to the file, so it comes after all the refusals above.
    sqlite::execute(db.get(), "PRAGMA journal_mode = WAL");
    // Unlike the journal mode, this setting lasts only as long as the connection and must be made
    // at each opening. SQLite ignores it inside a transaction, so it has to come before migrate.
    sqlite::execute(db.get(), "PRAGMA foreign_keys = ON");
    // Also a setting of the connection, not of the file; forget() counts on it to overwrite what
    // it deletes.
    sqlite::execute(db.get(), "PRAGMA secure_delete = ON");
    if (version < latest) migrate(db.get(), path, steps, version);
    return Gradebook(std::move(db));
}

// Can be called again with a changed list: known pupils keep their ids and get their new places,
// new ones are added, and pupils missing from the list stay as they were. The ids are appended to
// pupil_ids in the order of the names.
std::int64_t Gradebook::record_class(const std::string& name,
                                     const std::vector<std::string>& pupils,
                                     std::vector<std::int64_t>* pupil_ids) {
    sqlite3* db = db_.get();
    sqlite::Statement(db, "INSERT INTO classes (name) VALUES (?1) ON CONFLICT (name) DO NOTHING")
        .bind(1, name)
        .run();
    // Looks the id up instead of taking the last inserted one, since nothing is inserted when the
    // class exists. After the statement above the class is there either way.
    const std::int64_t class_id = *find_class(name);
    // The conflict updates the row instead of doing nothing because RETURNING gives a row only for
    // what was inserted or updated; a known pupil would otherwise yield no id.
    sqlite::Statement upsert(db,
                             "INSERT INTO pupils (class_id, place, name) VALUES (?1, ?2, ?3) "
                             "ON CONFLICT (class_id, name) DO UPDATE SET place = ?2 "
                             "RETURNING id");
    for (std::size_t i = 0; i < pupils.size(); ++i) {
        // Places count from 1, so the first name gets place 1.
        upsert.bind(1, class_id).bind(2, static_cast<std::int64_t>(i + 1)).bind(3, pupils[i]);
        upsert.step();
        if (pupil_ids) pupil_ids->push_back(upsert.integer(0));
        upsert.reset();
    }
    return class_id;
}

// The record is taken by value because the code is written into it; the caller learns the code
// from the return value.
std::string Gradebook::record_sheet(SheetRecord record, RandomSource& random) {
    sqlite3* db = db_.get();
    sqlite::Statement taken(db, "SELECT 1 FROM sheets WHERE code = ?1");
    // Draws again for as long as some sheet already has the code.
    do {
        record.code = random_sheet_code(random);
        taken.reset();
        taken.bind(1, record.code);
    } while (taken.step());
    record_coded_sheet(record);
    return record.code;
}

// Expects record.code to be filled in, as record_sheet does, and returns the id of the new sheet.
// It opens no transaction itself, so a caller who wants the sheet and its questions to stand or
// fall together must do so.
std::int64_t Gradebook::record_coded_sheet(const SheetRecord& record) {
    sqlite3* db = db_.get();
    // A sheet of no known font leaves the column out, as files of the versions before it have
    // none.
    sqlite::Statement sheet(db, record.font ? "INSERT INTO sheets (code, class_id, pupil_id, made, "
                                              "program_version, form, settings, seed, place, "
                                              "font) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, "
                                              "?10)"
                                            : "INSERT INTO sheets (code, class_id, pupil_id, made, "
                                              "program_version, form, settings, seed, place) "
                                              "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    sheet.bind(1, record.code);
    // A parameter that is not bound is NULL in SQLite, so a sheet without a class or a pupil gets
    // NULL in that column.
    if (record.class_id) sheet.bind(2, *record.class_id);
    if (record.pupil_id) sheet.bind(3, *record.pupil_id);
    sheet.bind(4, record.made)
        .bind(5, record.program_version)
        .bind(6, record.form)
        .bind(7, record.settings)
        .bind(8, record.seed)
        .bind(9, record.place);
    // The tenth parameter exists only in the longer of the two statements, so this condition must
    // match the one that chose the SQL.
    if (record.font) sheet.bind(10, *record.font);
    sheet.run();
    // Read before the questions go in, because each further insert may change the last row id.
    const std::int64_t sheet_id = sqlite3_last_insert_rowid(db);
    sqlite::Statement question(db,
                               "INSERT INTO questions (sheet_id, number, section, kind, text, "
                               "answer) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    for (const QuestionRecord& q : record.questions) {
        question.bind(1, sheet_id)
            .bind(2, std::int64_t{q.number})
            .bind(3, std::int64_t{q.section})
            .bind(4, q.kind)
            .bind(5, q.text)
            .bind(6, q.answer)
            .run();
        question.reset();
    }
    return sheet_id;
}

namespace {

// A sheet of the file, with its pupil's and class's names; `where` picks it by ?1.
std::optional<StoredSheet> stored_sheet(sqlite3* db, const char* where,
                                        const std::function<void(sqlite::Statement&)>& bind) {
    // The condition becomes part of the SQL, so it must be fixed text like the two used below,
    // with values passed through bind. The left joins keep sheets that have no pupil or no class.
    sqlite::Statement found(db, std::string("SELECT s.id, s.class_id, s.pupil_id, s.made, "
                                            "s.program_version, s.form, s.settings, s.seed, "
                                            "s.place, p.name, c.name, s.code, s.font FROM sheets s "
                                            "LEFT JOIN pupils p ON p.id = s.pupil_id LEFT JOIN "
                                            "classes c ON c.id = s.class_id WHERE ") +
                                    where);
    bind(found);
    if (!found.step()) return std::nullopt;
    StoredSheet sheet;
    // The numbers follow the order of the SELECT list, from s.id at 0 to s.font at 12, so a column
    // added in the middle shifts all those after it.
    sheet.id = found.integer(0);
    if (!found.is_null(1)) sheet.record.class_id = found.integer(1);
    if (!found.is_null(2)) sheet.record.pupil_id = found.integer(2);
    sheet.record.made = found.text(3);
    sheet.record.program_version = found.text(4);
    sheet.record.form = found.text(5);
    sheet.record.settings = found.text(6);
    sheet.record.seed = found.text(7);
    sheet.record.place = found.integer(8);
    sheet.pupil_name = found.text(9);
    sheet.class_name = found.text(10);
    sheet.record.code = found.text(11);
    if (!found.is_null(12)) sheet.record.font = found.text(12);
    return sheet;
}

}  // namespace

std::optional<StoredSheet> Gradebook::find_sheet(const std::string& code) const {
    std::optional<StoredSheet> sheet = stored_sheet(
        db_.get(), "s.code = ?1", [&code](sqlite::Statement& found) { found.bind(1, code); });
    // The questions come from a second query, run only when the sheet was found.
    if (sheet) sheet->record.questions = questions(sheet->id);
    return sheet;
}

// Does the same as find_sheet, but starts from the row id instead of the printed code.
std::optional<StoredSheet> Gradebook::sheet(std::int64_t sheet_id) const {
    std::optional<StoredSheet> sheet = stored_sheet(
        db_.get(), "s.id = ?1", [sheet_id](sqlite::Statement& found) { found.bind(1, sheet_id); });
    if (sheet) sheet->record.questions = questions(sheet->id);
    return sheet;
}

std::optional<std::int64_t> Gradebook::find_class(const std::string& name) const {
    sqlite::Statement found(db_.get(), "SELECT id FROM classes WHERE name = ?1");
    found.bind(1, name);
    if (!found.step()) return std::nullopt;
    return found.integer(0);
}

// Pupils with the same place come in the order of their ids; an unknown class gives an empty list.
std::vector<PupilRecord> Gradebook::pupils(std::int64_t class_id) const {
    sqlite::Statement found(db_.get(),
                            "SELECT id, name, place FROM pupils WHERE class_id = ?1 ORDER BY "
                            "place, id");
    found.bind(1, class_id);
    std::vector<PupilRecord> list;
    while (found.step()) list.push_back({found.integer(0), found.text(1), found.integer(2)});
    return list;
}

// The newest sheet is the one with the highest id, whatever its recorded time, and it need not be
// marked; latest_mistakes looks at marked sheets only.
std::optional<std::int64_t> Gradebook::latest_sheet(std::int64_t pupil_id) const {
    sqlite::Statement found(db_.get(),
                            "SELECT id FROM sheets WHERE pupil_id = ?1 ORDER BY id DESC LIMIT 1");
    found.bind(1, pupil_id);
    if (!found.step()) return std::nullopt;
    return found.integer(0);
}

std::size_t Gradebook::question_count(std::int64_t sheet_id) const {
    sqlite::Statement found(db_.get(), "SELECT count(*) FROM questions WHERE sheet_id = ?1");
    found.bind(1, sheet_id);
    // count(*) gives one row even when nothing matches, so the result of step() is not needed and
    // an unknown sheet counts 0.
    found.step();
    return static_cast<std::size_t>(found.integer(0));
}

std::vector<QuestionRecord> Gradebook::questions(std::int64_t sheet_id) const {
    sqlite::Statement found(db_.get(),
                            "SELECT number, section, kind, text, answer FROM questions WHERE "
                            "sheet_id = ?1 ORDER BY number");
    found.bind(1, sheet_id);
    std::vector<QuestionRecord> list;
    while (found.step()) {
        list.push_back({static_cast<int>(found.integer(0)), static_cast<int>(found.integer(1)),
                        found.text(2), found.text(3), found.text(4)});
    }
    return list;
}

// Replaces earlier marks of the sheet. With 20 questions and wrong = {3, 7}, 20 rows are set to
// right and two of them then to wrong; a later call with {3} makes 7 right again. A number that
// the sheet does not have changes no row, and a repeated one has no further effect.
void Gradebook::record_marks(std::int64_t sheet_id, const std::vector<int>& wrong,
                             const std::string& when) {
    // Every question right, then the wrong ones: rows already there are updated in place.
    kept(
        "INSERT INTO marks (sheet_id, number, right, marked) SELECT sheet_id, number, 1, ?2 "
        "FROM questions WHERE sheet_id = ?1 ON CONFLICT (sheet_id, number) DO UPDATE SET "
        "right = 1, marked = excluded.marked")
        .bind(1, sheet_id)
        .bind(2, when)
        .run();
    // Other statements are kept after this one, but the reference stays good because each
    // statement is held through its own pointer.
    sqlite::Statement& wrong_mark =
        kept("UPDATE marks SET right = 0 WHERE sheet_id = ?1 AND number = ?2");
    for (const int number : wrong) {
        wrong_mark.bind(1, sheet_id).bind(2, std::int64_t{number}).run();
        wrong_mark.reset();
    }
    // The old counts are dropped and rebuilt from the marks instead of being adjusted, so marking
    // a sheet twice does not count it twice.
    kept("DELETE FROM mark_counts WHERE sheet_id = ?1").bind(1, sheet_id).run();
    // m.right = 0 is 1 for a wrong answer and 0 for a right one, so its sum is the number of wrong
    // answers in the group.
    kept(
        "INSERT INTO mark_counts (sheet_id, section, kind, wrong, marked) SELECT m.sheet_id, "
        "q.section, q.kind, sum(m.right = 0), count(*) FROM marks m JOIN questions q ON "
        "q.sheet_id = m.sheet_id AND q.number = m.number WHERE m.sheet_id = ?1 GROUP BY "
        "q.section, q.kind")
        .bind(1, sheet_id)
        .run();
}

// Prepares each SQL text once and hands out the same statement afterwards, compared by its
// characters, not by its address. The statement comes back reset, and the callers here bind all
// its parameters anew.
sqlite::Statement& Gradebook::kept(const char* sql) {
    for (auto& [text, statement] : kept_) {
        if (std::string_view(text) == sql) {
            statement->reset();
            return *statement;
        }
    }
    kept_.emplace_back(sql, std::make_unique<sqlite::Statement>(db_.get(), sql));
    return *kept_.back().second;
}

// The inner query picks each pupil's newest sheet that has marks, passing over newer unmarked
// ones. A pupil with no mistakes on it is listed with an empty list of numbers.
std::vector<PupilMistakes> Gradebook::latest_mistakes(std::optional<std::int64_t> class_id) const {
    sqlite3* db = db_.get();
    sqlite::Statement pupils_found(
        db,
        "SELECT p.id, p.name, p.place, (SELECT s.id FROM sheets s WHERE s.pupil_id = p.id AND "
        "EXISTS (SELECT 1 FROM marks m WHERE m.sheet_id = s.id) ORDER BY s.id DESC LIMIT 1) "
        "FROM pupils p WHERE ?1 IS NULL OR p.class_id = ?1 ORDER BY p.class_id, p.place, p.id");
    // Left unbound, ?1 is NULL, which makes the condition true for the pupils of all classes.
    if (class_id) pupils_found.bind(1, *class_id);
    sqlite::Statement wrong(db,
                            "SELECT number FROM marks WHERE sheet_id = ?1 AND right = 0 ORDER BY "
                            "number");
    std::vector<PupilMistakes> list;
    while (pupils_found.step()) {
        if (pupils_found.is_null(3)) continue;  // never marked
        PupilMistakes mistakes;
        mistakes.pupil = {pupils_found.integer(0), pupils_found.text(1), pupils_found.integer(2)};
        mistakes.sheet_id = pupils_found.integer(3);
        // One statement serves all pupils, so it is reset before it is bound to the next sheet.
        wrong.reset();
        wrong.bind(1, mistakes.sheet_id);
        while (wrong.step()) mistakes.wrong.push_back(static_cast<int>(wrong.integer(0)));
        list.push_back(std::move(mistakes));
    }
    return list;
}

// Without a class id the name is tried as a class first and as a pupil only if no class had it;
// with one, only pupils of that class are considered. The result is 0 when nothing matched.
std::size_t Gradebook::forget(const std::string& name, std::optional<std::int64_t> class_id) {
    sqlite3* db = db_.get();
    std::size_t removed = 0;
    {
        sqlite::Transaction transaction(db);
        if (!class_id) {
            sqlite::Statement classes(db, "DELETE FROM classes WHERE name = ?1");
            classes.bind(1, name).run();
            // sqlite3_changes leaves out rows removed through foreign keys, so a deleted class
            // counts as 1 however many pupils it had.
            removed += static_cast<std::size_t>(sqlite3_changes(db));
        }
        if (removed == 0) {
            sqlite::Statement pupils_gone(
                db, "DELETE FROM pupils WHERE name = ?1 AND (?2 IS NULL OR class_id = ?2)");
            pupils_gone.bind(1, name);
            // Without a class id, ?2 stays NULL and pupils of that name go from every class.
            if (class_id) pupils_gone.bind(2, *class_id);
            pupils_gone.run();
            removed += static_cast<std::size_t>(sqlite3_changes(db));
        }
        // The transaction has to be over before the clean-up below, as SQLite refuses VACUUM
        // inside one.
        transaction.commit();
    }
    if (removed > 0) {
        // Deleted rows are overwritten (secure_delete) and the free pages dropped; the write-ahead
        // log, which still holds the old pages, is emptied.
        sqlite::execute(db, "VACUUM");
        // Comes after VACUUM because in WAL mode the rebuilt pages pass through the log too; the
        // checkpoint moves them into the file and cuts the log to zero length.
        sqlite::execute(db, "PRAGMA wal_checkpoint(TRUNCATE)");
    }
    return removed;
}

}  // namespace mathpractice
