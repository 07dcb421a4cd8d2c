#pragma once
// Owned SQLite handles: a connection and a prepared statement, each closed by its deleter, and
// one status check that turns a failed call into a GradebookError.

#include "gradebook/gradebook_error.hpp"

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace mathpractice::sqlite {

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

// Throws GradebookError "{what}：{SQLite's reason}" unless `status` is one of SQLITE_OK,
// SQLITE_ROW and SQLITE_DONE.
void check(sqlite3* db, int status, std::string_view what);

// Opens `path` with `flags` (SQLITE_OPEN_READWRITE and the like); throws GradebookError.
Connection open(const std::filesystem::path& path, int flags);

// Runs SQL text of the program itself (never text of the user), statement after statement.
void execute(sqlite3* db, const char* sql);

// A prepared statement with bound parameters: bind from 1, step, read the row's columns from 0.
class Statement {
  public:
    Statement(sqlite3* db, std::string_view sql);

    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, std::string_view text);
    Statement& bind_null(int index);
    // Steps once: true while there is a row to read.
    bool step();
    // Steps to the end, for a statement that returns no rows.
    void run();
    void reset();

    std::int64_t integer(int column) const;
    std::string text(int column) const;
    bool is_null(int column) const;

  private:
    sqlite3* db_;
    std::unique_ptr<sqlite3_stmt, StatementFinalizer> statement_;
};

// BEGIN IMMEDIATE on construction; ROLLBACK when destroyed before commit().
class Transaction {
  public:
    explicit Transaction(sqlite3* db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

  private:
    sqlite3* db_;
    bool open_ = true;
};

}  // namespace mathpractice::sqlite
