/*
 * Wraps SQLite's C interface so that failures surface as exceptions with a text to show: check
 * turns a status into an error worded by reason_of. A Statement is prepared, bound, stepped and
 * then read column by column; a Transaction rolls back when destroyed uncommitted.
 */
#include "gradebook/sqlite_handle.hpp"

namespace mathpractice::sqlite {

namespace {

// The reasons a user can act on, in Chinese; SQLite's own text for the rest.
std::string reason_of(sqlite3* db, int status) {
    // The low byte is the primary code: SQLITE_BUSY_SNAPSHOT, 517, gives 517 & 0xff = 5,
    // SQLITE_BUSY.
    switch (status & 0xff) {
        case SQLITE_READONLY:
            return "成绩册文件是只读的（或在只读的磁盘上），无法写入";
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return "成绩册文件已损坏";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "成绩册正被另一个程序使用，请稍后再试";
        case SQLITE_FULL:
            return "磁盘已满";
        case SQLITE_CANTOPEN:
            return "无法打开成绩册文件";
        case SQLITE_IOERR:
            return "读写成绩册文件时出错";
        default:
            return db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(status);
    }
}

}  // namespace

void check(sqlite3* db, int status, std::string_view what) {
    if (status == SQLITE_OK || status == SQLITE_ROW || status == SQLITE_DONE) return;
    const std::string text = std::string(what) + "：" + reason_of(db, status);
    if ((status & 0xff) == SQLITE_BUSY || (status & 0xff) == SQLITE_LOCKED) {
        throw GradebookBusyError(text);
    }
    throw GradebookError(text);
}

Connection open(const std::filesystem::path& path, int flags) {
    sqlite3* raw = nullptr;
    const std::u8string name = path.u8string();
    const int status =
        sqlite3_open_v2(reinterpret_cast<const char*>(name.c_str()), &raw, flags, nullptr);
    // Owned before the check, because SQLite usually hands back a handle even when opening fails,
    // and it must still be closed.
    Connection db(raw);
    check(db.get(), status, "无法打开成绩册");
    sqlite3_extended_result_codes(db.get(), 1);
    return db;
}

void execute(sqlite3* db, const char* sql) {
    check(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr), "成绩册操作失败");
}

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    sqlite3_stmt* raw = nullptr;
    const int status =
        sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
    statement_.reset(raw);
    check(db, status, "成绩册操作失败");
}

Statement& Statement::bind(int index, std::int64_t value) {
    check(db_, sqlite3_bind_int64(statement_.get(), index, value), "成绩册操作失败");
    return *this;
}

// SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive the call.
Statement& Statement::bind(int index, std::string_view text) {
    check(db_,
          sqlite3_bind_text(statement_.get(), index, text.data(), static_cast<int>(text.size()),
                            SQLITE_TRANSIENT),
          "成绩册操作失败");
    return *this;
}

Statement& Statement::bind_null(int index) {
    check(db_, sqlite3_bind_null(statement_.get(), index), "成绩册操作失败");
    return *this;
}

bool Statement::step() {
    const int status = sqlite3_step(statement_.get());
    check(db_, status, "成绩册操作失败");
    return status == SQLITE_ROW;
}

void Statement::run() {
    while (step()) {
    }
}

// Clears the bindings too, since sqlite3_reset keeps them. Its status is ignored: it repeats the
// failure of the last step, which step() has already thrown.
void Statement::reset() {
    sqlite3_reset(statement_.get());
    sqlite3_clear_bindings(statement_.get());
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(statement_.get(), column);
}

std::string Statement::text(int column) const {
    // The text is fetched before its size because the fetch may convert the value to UTF-8 and
    // change the byte count.
    const auto* bytes = sqlite3_column_text(statement_.get(), column);
    const int size = sqlite3_column_bytes(statement_.get(), column);
    return bytes == nullptr
               ? std::string()
               : std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
}

bool Statement::is_null(int column) const {
    return sqlite3_column_type(statement_.get(), column) == SQLITE_NULL;
}

// IMMEDIATE takes the write lock at once, so a busy file fails here and not midway through the
// writes.
Transaction::Transaction(sqlite3* db) : db_(db) { execute(db_, "BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
    // The status is dropped, as a destructor must not throw.
    if (open_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit() {
    execute(db_, "COMMIT");
    // Reached only when COMMIT succeeds; after a failed one the destructor still rolls back.
    open_ = false;
}

}  // namespace mathpractice::sqlite
