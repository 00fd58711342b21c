#include "platform/prefs/SqliteDb.h"

#include <sqlite3.h>

#include <cstring>

namespace tr {

void SqliteCloser::operator()(sqlite3* db) const {
  // Every statement is owned by a SqliteStatement that is destroyed first, so a plain close succeeds;
  // close_v2 still keeps a missed statement from leaking the connection.
  sqlite3_close_v2(db);
}

void SqliteStatement::Finalizer::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &raw, nullptr) ==
      SQLITE_OK) {
    stmt_.reset(raw);
  } else {
    sqlite3_finalize(raw);
  }
}

void SqliteStatement::BindText(int index, std::string_view text) {
  // A null pointer would bind SQL NULL, and an empty view may well carry one.
  const char* bytes = text.data() != nullptr ? text.data() : "";
  sqlite3_bind_text64(stmt_.get(), index, bytes, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void SqliteStatement::BindInt(int index, std::int64_t value) {
  sqlite3_bind_int64(stmt_.get(), index, static_cast<sqlite3_int64>(value));
}

int SqliteStatement::Step() { return sqlite3_step(stmt_.get()); }

void SqliteStatement::Reset() {
  sqlite3_reset(stmt_.get());
  sqlite3_clear_bindings(stmt_.get());
}

int SqliteExec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

bool IsLockedError(int rc) {
  const int base = rc & 0xFF;
  return base == SQLITE_BUSY || base == SQLITE_LOCKED;
}

bool IsDamagedError(int rc) {
  const int base = rc & 0xFF;
  return base == SQLITE_NOTADB || base == SQLITE_CORRUPT;
}

std::string DescribeSqliteError(sqlite3* db, int rc) {
  std::string reason;
  switch (rc & 0xFF) {
    case SQLITE_BUSY:
    // Whoever holds the lock is not known here: any program may open the file (a copy of the game is kept
    // out before it gets this far, see PrefsHold).
    case SQLITE_LOCKED: reason = "it is locked by another program"; break;
    case SQLITE_READONLY: reason = "it is read-only"; break;
    case SQLITE_FULL: reason = "the disk is full"; break;
    case SQLITE_PERM:
    case SQLITE_AUTH: reason = "permission denied"; break;
    case SQLITE_CANTOPEN: reason = "it cannot be opened"; break;
    case SQLITE_IOERR: reason = "the disk reported an error"; break;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: reason = "it is not an intact database"; break;
    default: reason = "the database reported an error"; break;
  }
  reason += " (";
  reason += db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  // The system error only means something for codes that come from a failed system call; for the others it
  // may be left over from an earlier, harmless one.
  const int base = rc & 0xFF;
  const bool fromSystem = base == SQLITE_CANTOPEN || base == SQLITE_IOERR || base == SQLITE_FULL || base == SQLITE_PERM;
  const int systemError = db != nullptr && fromSystem ? sqlite3_system_errno(db) : 0;
  if (systemError != 0) {
    reason += ": ";
    reason += std::strerror(systemError);
  }
  reason += ")";
  return reason;
}

}  // namespace tr
