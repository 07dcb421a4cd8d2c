/*
 * Exercises the SQLite-backed gradebook through real files in a temporary folder: creation,
 * migration with backups, refusal of foreign files, concurrent opening, rollback, marks and
 * erasure. Tests usually work in short scopes, so that one Gradebook is closed before the file's
 * raw bytes are read or it is opened again. Checks go two ways: through the Gradebook's own
 * queries, and through byte comparison or raw SQL where the file itself matters. Passing open a
 * shortened or extended list of migration steps stands in for older and newer programs.
 */
#include "gradebook/gradebook.hpp"

#include "gradebook/sheet_code.hpp"

#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <thread>

namespace mathpractice {
namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary. A file that can't be opened gives an empty string, so a "-wal"
// file that may not exist can be read without a check.
std::string bytes_of(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The temporary stream closes at the end of the statement, so the
// bytes are written out on return; the parent folder must already exist.
void write_bytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Builds a grid sheet whose questions are numbered from 1, the numbers that marks refer to: with 3
// questions they run from "1 + 1 =", answer 2, to "3 + 1 =", answer 4. The settings text stays the
// same whatever the number of questions, and the code is left for the caller or record_sheet.
SheetRecord sheet_of(std::int64_t class_id, std::int64_t pupil_id, int questions) {
    SheetRecord record;
    record.class_id = class_id;
    record.pupil_id = pupil_id;
    record.made = "2024-09-01 08:00:00";
    record.program_version = "1.0.0";
    record.form = "grid";
    record.settings = "[[section]]\ncount = 3\n";
    record.seed = "42";
    for (int i = 1; i <= questions; ++i) {
        record.questions.push_back(
            {i, 0, "+", std::to_string(i) + " + 1 =", std::to_string(i + 1)});
    }
    return record;
}

class GradebookTest : public ::testing::Test {
  protected:
    testing::TempFolder folder;
    // Declared after the folder because it is initialised from it. The "data" folder is not made
    // here, so opening a new gradebook has to make it.
    fs::path path = folder.path() / "data" / "gradebook.sqlite";
};

TEST_F(GradebookTest, ANewFileIsMadeAtTheCurrentVersionReadableByTheUserAlone) {
    { Gradebook::open(path); }
    ASSERT_TRUE(fs::exists(path));
    // The length is given explicitly because the 16-byte SQLite header ends in a NUL, at which a
    // plain C string would stop.
    EXPECT_EQ(bytes_of(path).substr(0, 16), std::string("SQLite format 3\0", 16));
#ifndef _WIN32
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
#endif
    Gradebook gradebook = Gradebook::open(path);
    sqlite::Statement version(gradebook.handle(), "PRAGMA user_version");
    version.step();
    EXPECT_EQ(version.integer(0), gradebook_migrations().back().version);
}

TEST_F(GradebookTest, AnOlderFileIsCopiedBeforeEachMigrationAndKeepsItsRecords) {
    // Only the first step, so the file opened with this list stays at version 1.
    const std::vector<MigrationStep> first(gradebook_migrations().begin(),
                                           gradebook_migrations().begin() + 1);
    std::vector<MigrationStep> later = gradebook_migrations();
    // One made-up step beyond the last real one, so the second open has something to migrate
    // however many real steps exist.
    later.push_back({later.back().version + 1, "ALTER TABLE classes ADD COLUMN note TEXT;"});
    {
        Gradebook gradebook = Gradebook::open(path, first);
        gradebook.record_class("一班", {"张三"});
    }
    const std::string v1 = bytes_of(path);
    { Gradebook::open(path, later); }
    // The backup's name carries the version the file had before the step, here 1.
    const fs::path backup = fs::path(path).concat(".bak-v1");
    ASSERT_TRUE(fs::exists(backup));
    {
        // Opened with the short list again; the full list would migrate the backup and hide the
        // version it was kept at.
        Gradebook old = Gradebook::open(backup, first);
        EXPECT_TRUE(old.find_class("一班"));
        sqlite::Statement version(old.handle(), "PRAGMA user_version");
        version.step();
        EXPECT_EQ(version.integer(0), 1);
    }
    Gradebook gradebook = Gradebook::open(path, later);
    EXPECT_TRUE(gradebook.find_class("一班"));
    // Preparing this fails unless the added column exists, and a row shows that the class outlived
    // the table change.
    sqlite::Statement note(gradebook.handle(), "SELECT note FROM classes");
    EXPECT_TRUE(note.step());
    EXPECT_FALSE(v1.empty());
}

// A sheet keeps the font family its worksheet was laid out in; one recorded before the font was
// kept, in a file of the version before, reads back with none once the file is brought up to
// date.
TEST_F(GradebookTest, ASheetKeepsItsFontAndOneRecordedBeforeHasNone) {
    // Every step but the last: the file as it stood before sheets had a font.
    const std::vector<MigrationStep> before(gradebook_migrations().begin(),
                                            gradebook_migrations().end() - 1);
    {
        Gradebook old = Gradebook::open(path, before);
        // Written as plain SQL against the older table, naming no font column.
        sqlite::execute(
            old.handle(),
            "INSERT INTO sheets (code, made, program_version, form, settings, seed, "
            "place) VALUES ('OLD', '2024-09-01 08:00:00', '1.0.0', 'grid', '', '1', 0)");
    }
    Gradebook gradebook = Gradebook::open(path);
    const std::optional<StoredSheet> old = gradebook.find_sheet("OLD");
    ASSERT_TRUE(old);
    EXPECT_EQ(old->record.font, std::nullopt);

    const std::int64_t class_id = gradebook.record_class("一班", {"张三"});
    const std::int64_t pupil = gradebook.pupils(class_id).at(0).id;
    for (const std::optional<std::string>& font :
         {std::optional<std::string>("WenQuanYi Zen Hei"), std::optional<std::string>()}) {
        SCOPED_TRACE(font.value_or("(none)"));
        SheetRecord record = sheet_of(class_id, pupil, 3);
        record.font = font;
        RandomSource random(7);
        const std::optional<StoredSheet> stored =
            gradebook.find_sheet(gradebook.record_sheet(record, random));
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->record.font, font);
    }
}

// Files that are no gradebook of this program, each refused and left byte for byte as it was.
TEST_F(GradebookTest, FilesOfOtherKindsAreRefusedAndLeftAsTheyWere) {
    // Some cases write the file without going through Gradebook::open, and neither a stream nor
    // SQLite makes missing folders.
    fs::create_directories(path.parent_path());
    struct Case {
        // A label for the trace, the action that leaves the unwanted file in place, and a fragment
        // the refusal must contain.
        const char* what;
        std::function<void()> make;
        const char* says;
    };
    const fs::path file = path;
    const std::vector<Case> cases{
        {"text", [&] { write_bytes(file, "姓名,错题\n张三,3\n"); }, "不是 SQLite 数据库"},
        {"another program's database",
         [&] {
             sqlite::Connection db = sqlite::open(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
             sqlite::execute(db.get(), "CREATE TABLE recipes (name TEXT)");
         },
         "别的程序的数据库"},
        {"a newer version",
         [&] {
             { Gradebook::open(file); }
             sqlite::Connection db = sqlite::open(file, SQLITE_OPEN_READWRITE);
             sqlite::execute(db.get(), "PRAGMA user_version = 99");
         },
         "更新版本"},
        {"damaged",
         [&] {
             {
                 Gradebook gradebook = Gradebook::open(file);
                 gradebook.record_class("一班", {"张三"});
             }
             std::string bytes = bytes_of(file);
             // The first 100 bytes are the SQLite database header. Leaving them whole keeps the
             // file recognisable as a database, so the refusal has to come from the damaged
             // content after them.
             for (std::size_t i = 100; i < bytes.size(); ++i) bytes[i] = '\x5A';
             write_bytes(file, bytes);
         },
         "已损坏"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without the file the previous one left.
        fs::remove(file);
        c.make();
        const std::string before = bytes_of(file);
        try {
            Gradebook::open(file);
            ADD_FAILURE() << "opened";
        } catch (const GradebookError& refusal) {
            EXPECT_NE(std::string(refusal.what()).find(c.says), std::string::npos)
                << refusal.what();
            // Whatever the reason, the message must also tell the user that the file was not
            // changed.
            EXPECT_NE(std::string(refusal.what()).find("没有改动它"), std::string::npos);
        }
        EXPECT_EQ(bytes_of(file), before);
        // Opening must not leave a write-ahead log beside a file it refused.
        EXPECT_FALSE(fs::exists(fs::path(file).concat("-wal")));
    }
}

// Runs started together on a machine without a gradebook: one makes the file, all record.
TEST_F(GradebookTest, RunsAtOnceShareANewFile) {
    std::vector<std::thread> runs;
    std::mutex mutex;
    std::vector<std::string> failures;
    for (int i = 0; i < 8; ++i) {
        // The index is captured by value, since the loop changes it while threads run. Errors are
        // caught inside the thread because an exception leaving a std::thread ends the whole
        // program.
        runs.emplace_back([&, i] {
            try {
                Gradebook gradebook = Gradebook::open(path);
                gradebook.record_class("班" + std::to_string(i), {"张三"});
            } catch (const GradebookError& error) {
                const std::lock_guard lock(mutex);
                failures.push_back(error.what());
            }
        });
    }
    // All threads must finish before the failures are read without the lock.
    for (std::thread& run : runs) run.join();
    EXPECT_EQ(failures, std::vector<std::string>{});
    Gradebook gradebook = Gradebook::open(path);
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(gradebook.find_class("班" + std::to_string(i)));
}

TEST_F(GradebookTest, AWriteNotCommittedLeavesTheFileAsItWas) {
    { Gradebook::open(path).record_class("一班", {"张三", "李四"}); }
    const std::string before = bytes_of(path);
    {
        Gradebook gradebook = Gradebook::open(path);
        // Never committed: it is destroyed before the gradebook, in reverse order of declaration,
        // and the class recorded under it must vanish.
        sqlite::Transaction transaction = gradebook.transaction();
        gradebook.record_class("二班", {"王五"});
    }
    EXPECT_EQ(bytes_of(path), before);
    EXPECT_FALSE(Gradebook::open(path).find_class("二班"));
}

TEST_F(GradebookTest, MarksReplaceEarlierOnesAndTheLatestMistakesAreFound) {
    Gradebook gradebook = Gradebook::open(path);
    std::vector<std::int64_t> pupils;
    const std::int64_t class_id = gradebook.record_class("一班", {"张三", "李四"}, &pupils);
    RandomSource random(1);
    gradebook.record_sheet(sheet_of(class_id, pupils[0], 5), random);
    gradebook.record_sheet(sheet_of(class_id, pupils[1], 5), random);
    const std::int64_t zhang = *gradebook.latest_sheet(pupils[0]);
    const std::int64_t li = *gradebook.latest_sheet(pupils[1]);
    gradebook.record_marks(zhang, {1, 2}, "t1");
    // The second marking replaces the first, so the result is {4} and not {1, 2, 4}.
    gradebook.record_marks(zhang, {4}, "t2");
    // An empty list still counts as marked: this pupil appears in the mistakes with nothing wrong.
    gradebook.record_marks(li, {}, "t2");
    const std::vector<PupilMistakes> mistakes = gradebook.latest_mistakes(class_id);
    ASSERT_EQ(mistakes.size(), 2u);
    EXPECT_EQ(mistakes[0].pupil.name, "张三");
    EXPECT_EQ(mistakes[0].wrong, std::vector<int>{4});
    EXPECT_EQ(mistakes[1].pupil.name, "李四");
    EXPECT_TRUE(mistakes[1].wrong.empty());
}

TEST_F(GradebookTest, ForgettingLeavesNoBytesOfTheNameInTheFile) {
    const std::string pupil = "欧阳娜娜";
    const std::string klass = "三年级七班";
    {
        Gradebook gradebook = Gradebook::open(path);
        std::vector<std::int64_t> pupils;
        const std::int64_t class_id = gradebook.record_class(klass, {pupil, "李四"}, &pupils);
        RandomSource random(3);
        SheetRecord record = sheet_of(class_id, pupils[0], 3);
        // Puts the class name into the settings text too, so forgetting the class has to clean
        // stored text as well as the class's own record.
        record.settings = "class = \"" + klass + "\"\n" + record.settings;
        record.code = random_sheet_code(random);
        gradebook.record_marks(gradebook.record_coded_sheet(record), {2}, "t");
    }
    // Shows that the name is stored as readable bytes; without this, not finding it later would
    // prove nothing.
    ASSERT_NE(bytes_of(path).find(pupil), std::string::npos);
    {
        Gradebook gradebook = Gradebook::open(path);
        EXPECT_EQ(gradebook.forget(pupil, std::nullopt), 1u);
        EXPECT_EQ(gradebook.forget(pupil, std::nullopt), 0u);
        // Read while the gradebook is still open, when the write-ahead log could still hold pages
        // with the name, so both files are searched.
        const std::string now = bytes_of(path) + bytes_of(fs::path(path).concat("-wal"));
        EXPECT_EQ(now.find(pupil), std::string::npos);
        // Forgetting the class also takes its remaining pupil, whose name is looked for at the
        // end.
        EXPECT_EQ(gradebook.forget(klass, std::nullopt), 1u);
    }
    const std::string after = bytes_of(path);
    EXPECT_EQ(after.find(pupil), std::string::npos);
    EXPECT_EQ(after.find(klass), std::string::npos);
    EXPECT_EQ(after.find("李四"), std::string::npos);
}

}  // namespace
}  // namespace mathpractice
