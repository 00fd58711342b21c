// The preference store's SQLite file: opening it with every check and setting the store relies on, moving a
// damaged file aside, and the in-memory stand-in. Nothing here warns or decides what happens next; PrefsStore
// does that.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/prefs/SqliteDb.h"

namespace tr {

struct PrefsFileOpen {
  enum class Outcome {
    Ready,     // checked, table present, a write lock was obtainable: use `db`
    Damaged,   // not a database, failed its quick check, or a database of another layout: move it aside
    Unusable,  // cannot be used now (locked, read-only, no permission, full disk...): leave it alone
  };
  Outcome outcome = Outcome::Unusable;
  SqliteDb db;         // Ready: the connection; Unusable: still open when its rows can be read, else null
  std::string reason;  // Damaged / Unusable: why, as one line
  int code = 0;        // Unusable: the SQLite result code behind it (SQLITE_ERROR when it is the table's shape)
};

// Opens `file` (created when missing; its folder must exist) in defensive mode, checks it with
// PRAGMA quick_check and the table layout, and sets the journal and sync modes that make each write durable.
PrefsFileOpen OpenPrefsFile(const std::filesystem::path& file, int busyTimeoutMs);

// A read-only connection to `file` for copying its rows, when another copy holds it: nothing is created,
// checked or written. Null when it cannot be opened.
SqliteDb OpenPrefsFileToRead(const std::filesystem::path& file, int busyTimeoutMs);

// An empty in-memory database with the store's table; null only when SQLite is out of memory.
SqliteDb OpenMemoryPrefs();

// Copies the rows of the store's table from `from` into `to` as they are; rows that cannot be read stay behind.
void CopyPrefsRows(sqlite3* from, sqlite3* to);

// Renames `file` to `<file>.corrupt-<unix seconds>` (a number is appended when that name is taken), taking its
// journal files along under the same new name so that no stale journal is applied to a new file. Returns the
// new name, or nullopt with `reason` set when something could not be moved. Never deletes anything.
std::optional<std::filesystem::path> MovePrefsFileAside(const std::filesystem::path& file, std::string& reason);

}  // namespace tr
