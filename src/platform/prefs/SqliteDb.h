// Owning handles over the SQLite C API, as the preference store uses it: a connection, a prepared statement
// that resets itself after each use, and error texts for warnings. Not a general database layer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace tr {

struct SqliteCloser {
  void operator()(sqlite3* db) const;
};
using SqliteDb = std::unique_ptr<sqlite3, SqliteCloser>;

// A prepared statement kept for the life of its connection. Step() runs it; the bindings and the cursor are
// cleared by Reset(), which StatementScope calls on every way out of a use.
class SqliteStatement {
 public:
  SqliteStatement() = default;
  // Prepares `sql` on `db`; check IsValid() and the connection's error on failure.
  SqliteStatement(sqlite3* db, std::string_view sql);

  bool IsValid() const { return stmt_ != nullptr; }

  // Binds bytes verbatim (never NULL, even for an empty view). Parameters count from 1.
  void BindText(int index, std::string_view text);
  void BindInt(int index, std::int64_t value);
  int Step();  // SQLITE_ROW, SQLITE_DONE or an error code
  void Reset();
  sqlite3_stmt* Get() const { return stmt_.get(); }

 private:
  struct Finalizer {
    void operator()(sqlite3_stmt* stmt) const;
  };
  std::unique_ptr<sqlite3_stmt, Finalizer> stmt_;
};

// Resets a statement when a use of it ends, so that no read transaction stays open between calls.
class StatementScope {
 public:
  explicit StatementScope(SqliteStatement& statement) : statement_(statement) {}
  StatementScope(const StatementScope&) = delete;
  StatementScope& operator=(const StatementScope&) = delete;
  ~StatementScope() { statement_.Reset(); }

 private:
  SqliteStatement& statement_;
};

// Runs SQL that returns no rows; SQLITE_OK or the first error code.
int SqliteExec(sqlite3* db, const char* sql);

// A one-line reason for a failed call with result `rc` on `db` (null when the connection is gone), in words a
// player can act on, followed by SQLite's own message and the system error.
std::string DescribeSqliteError(sqlite3* db, int rc);

// True for the result codes that mean another connection holds the file.
bool IsLockedError(int rc);

// True for the result codes that mean the file's content is not a usable database.
bool IsDamagedError(int rc);

}  // namespace tr
