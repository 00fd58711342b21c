#include "platform/prefs/PrefsFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

namespace tr {
namespace {

// The file format is public (the command line tool and anyone's sqlite3 shell read it): one table, one row
// per key, exactly one of the two value columns set.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT)";

constexpr int kOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE;

// Journal files SQLite may keep beside a database; they belong to it and move with it.
constexpr std::array<std::string_view, 3> kSidecars = {"-journal", "-wal", "-shm"};

PrefsFileOpen Fail(PrefsFileOpen::Outcome outcome, std::string reason, SqliteDb db = nullptr, int code = SQLITE_ERROR) {
  PrefsFileOpen result;
  result.outcome = outcome;
  result.reason = std::move(reason);
  result.db = std::move(db);
  result.code = code;
  return result;
}

void Configure(sqlite3* db, int busyTimeoutMs) {
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, busyTimeoutMs);
  // Defensive mode keeps SQL from damaging the file on purpose (writable_schema, raw page edits). The file may
  // have been edited by hand, so its schema is not trusted either, and triggers and views, which our table
  // never has, cannot make a write of ours do anything else.
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, static_cast<int*>(nullptr));
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, static_cast<int*>(nullptr));
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, static_cast<int*>(nullptr));
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, static_cast<int*>(nullptr));
}

// Runs a statement that returns one text row (pragmas). `rc` receives SQLITE_ROW on success.
std::string QueryText(sqlite3* db, std::string_view sql, int& rc) {
  SqliteStatement statement(db, sql);
  if (!statement.IsValid()) {
    rc = sqlite3_errcode(db);
    return {};
  }
  StatementScope scope(statement);
  rc = statement.Step();
  if (rc != SQLITE_ROW) return {};
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.Get(), 0));
  return text != nullptr ? std::string(text) : std::string();
}

// The findings of a quick check, which come as lines, for a warning that must stay one line and short.
std::string OneLine(std::string_view report) {
  constexpr std::string_view kHeading = "*** in database main ***\n";
  constexpr std::size_t kLongest = 160;
  if (report.substr(0, kHeading.size()) == kHeading) report.remove_prefix(kHeading.size());
  std::string line;
  for (const char c : report.substr(0, kLongest)) line += (c == '\n' || c == '\r') ? ' ' : c;
  if (report.size() > kLongest) line += "...";
  return line;
}

enum class Layout {
  Empty,     // no tables yet: the store makes its own
  Ours,      // a prefs table the store can read and write
  Foreign,   // tables of another program and no prefs: moved aside
  Unusable,  // a prefs table or view the store cannot write (or read) as it is: left alone
};

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// The affinity SQLite gives a column declared with `type`, by its own rules.
enum class Affinity { Integer, Text, Blob, Real, Numeric };
Affinity AffinityOf(std::string_view declared) {
  const std::string type = Lower(declared);
  const auto has = [&](const char* part) { return type.find(part) != std::string::npos; };
  if (has("int")) return Affinity::Integer;
  if (has("char") || has("clob") || has("text")) return Affinity::Text;
  if (type.empty() || has("blob")) return Affinity::Blob;
  if (has("real") || has("floa") || has("doub")) return Affinity::Real;
  return Affinity::Numeric;
}

std::string ColumnText(sqlite3_stmt* row, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  return text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column))) : "";
}

// Rows of a one-statement query as texts; `name` (a name read from the file) is bound to ?1 when given. An
// error leaves `rc` set; otherwise it is SQLITE_OK.
std::vector<std::vector<std::string>> QueryRows(sqlite3* db, std::string_view sql, int& rc,
                                                std::optional<std::string_view> name = std::nullopt) {
  std::vector<std::vector<std::string>> rows;
  SqliteStatement statement(db, sql);
  if (!statement.IsValid()) {
    rc = sqlite3_errcode(db);
    return rows;
  }
  StatementScope scope(statement);
  if (name) statement.BindText(1, *name);
  const int columns = sqlite3_column_count(statement.Get());
  while ((rc = statement.Step()) == SQLITE_ROW) {
    std::vector<std::string>& row = rows.emplace_back();
    for (int c = 0; c < columns; ++c) row.push_back(ColumnText(statement.Get(), c));
  }
  if (rc == SQLITE_DONE) rc = SQLITE_OK;
  return rows;
}

// Whether `table` has a unique index on exactly its column "key" that compares bytes, which is what the
// store's writes (ON CONFLICT(key)) and lookups rely on.
bool KeyIsUnique(sqlite3* db, const std::string& table, int& rc) {
  const auto indexes =
      QueryRows(db, "SELECT name FROM pragma_index_list(?1) WHERE \"unique\" = 1 AND partial = 0", rc, table);
  if (rc != SQLITE_OK) return false;
  for (const auto& index : indexes) {
    const auto columns = QueryRows(db, "SELECT name, coll FROM pragma_index_xinfo(?1) WHERE key = 1", rc, index[0]);
    if (rc != SQLITE_OK) return false;
    if (columns.size() == 1 && Lower(columns[0][0]) == "key" && Lower(columns[0][1]) == "binary") return true;
  }
  return false;
}

// What the file holds, read inside the open transaction so that it is one consistent picture (another
// copy creating the table cannot land between two reads). An error leaves `rc` set; `detail` says why a
// layout is Foreign or Unusable.
Layout CheckLayout(sqlite3* db, int& rc, std::string& detail) {
  const auto named = QueryRows(
      db, "SELECT type, name FROM sqlite_schema WHERE lower(name) = 'prefs' AND type IN ('table', 'view')", rc);
  if (rc != SQLITE_OK) return Layout::Foreign;
  if (named.empty()) {
    const auto others = QueryRows(
        db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'", rc);
    if (rc != SQLITE_OK) return Layout::Foreign;
    if (others.empty()) return Layout::Empty;
    detail = "it is a database of another program (no prefs table)";
    return Layout::Foreign;
  }
  const std::string table = named[0][1];
  if (named[0][0] == "view") {
    detail = "its prefs is a view, which the game does not read or write";
    return Layout::Unusable;
  }

  const auto columns =
      QueryRows(db, "SELECT name, type, \"notnull\", dflt_value IS NOT NULL, pk FROM pragma_table_info(?1)", rc, table);
  if (rc != SQLITE_OK) return Layout::Foreign;
  struct Needed {
    const char* name;
    bool (*fits)(Affinity);
    const char* why;
  };
  // A column whose affinity would turn a written value into another type (an integer into a text or a
  // real, a text of digits into a number) would not give back what the game wrote.
  constexpr Needed kNeeded[] = {
      {"key", [](Affinity a) { return a == Affinity::Text || a == Affinity::Blob; }, "a text or untyped column"},
      {"int_value", [](Affinity a) { return a == Affinity::Integer || a == Affinity::Numeric || a == Affinity::Blob; },
       "an integer or untyped column"},
      {"text_value", [](Affinity a) { return a == Affinity::Text || a == Affinity::Blob; }, "a text or untyped column"},
  };
  std::string seen;
  for (const auto& column : columns) seen += (seen.empty() ? "" : ",") + column[0];
  for (const Needed& needed : kNeeded) {
    const auto found = std::find_if(columns.begin(), columns.end(),
                                    [&](const auto& column) { return Lower(column[0]) == needed.name; });
    if (found == columns.end()) {
      detail = std::string("its prefs table has no column ") + needed.name + " (it has " + seen + ")";
      return Layout::Unusable;
    }
    if (!needed.fits(AffinityOf((*found)[1]))) {
      detail =
          std::string("its prefs column ") + needed.name + " is declared " + (*found)[1] + ", not as " + needed.why;
      return Layout::Unusable;
    }
  }
  for (const auto& column : columns) {
    const std::string name = Lower(column[0]);
    const bool needed = name == "key" || name == "int_value" || name == "text_value";
    // An INTEGER PRIMARY KEY column is the row number, which SQLite fills in.
    const bool rowNumber = column[4] == "1" && Lower(column[1]) == "integer";
    if (!needed && !rowNumber && column[2] == "1" && column[3] == "0") {
      detail = "its prefs column " + column[0] + " needs a value, which the game does not write";
      return Layout::Unusable;
    }
  }
  if (!KeyIsUnique(db, table, rc)) {
    if (rc != SQLITE_OK) return Layout::Foreign;
    detail = "its prefs column key is not unique (the game needs one row per key, compared byte for byte)";
    return Layout::Unusable;
  }
  return Layout::Ours;
}

// Sorts a failed call into damaged or unusable. `keepReadable` hands the connection on with an unusable file
// whose rows could already be read.
PrefsFileOpen ErrorOutcome(SqliteDb& db, int rc, bool keepReadable = false) {
  if (IsDamagedError(rc)) return Fail(PrefsFileOpen::Outcome::Damaged, DescribeSqliteError(db.get(), rc));
  std::string reason = DescribeSqliteError(db.get(), rc);
  if (sqlite3_get_autocommit(db.get()) == 0) SqliteExec(db.get(), "ROLLBACK");
  return Fail(PrefsFileOpen::Outcome::Unusable, std::move(reason), keepReadable ? std::move(db) : nullptr, rc);
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path result = file;
  result += std::string(suffix);
  return result;
}

bool Exists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found && !ec;
}

}  // namespace

PrefsFileOpen OpenPrefsFile(const std::filesystem::path& file, int busyTimeoutMs) {
  sqlite3* raw = nullptr;
  const int openRc = sqlite3_open_v2(file.c_str(), &raw, kOpenFlags, nullptr);
  SqliteDb db(raw);
  if (openRc != SQLITE_OK) return ErrorOutcome(db, openRc);
  Configure(db.get(), busyTimeoutMs);
  const bool readOnly = sqlite3_db_readonly(db.get(), "main") == 1;

  // Rollback journal in DELETE mode: the journal exists only while a write is in progress and is removed
  // when it commits, so after every write the store is exactly one file. WAL would keep -wal and -shm files
  // beside it while the game runs; TRUNCATE and PERSIST leave an empty or stale -journal behind.
  // The first read this needs also rolls back a write that a killed process left half done (its hot journal).
  int rc = SQLITE_OK;
  const std::string mode = QueryText(db.get(), "PRAGMA journal_mode=DELETE", rc);
  if (rc != SQLITE_ROW) return ErrorOutcome(db, rc, true);
  // synchronous=EXTRA is FULL plus a sync of the folder after the journal is deleted: in DELETE mode that
  // deletion is the commit, and without the folder sync a power cut right after a write returns could bring
  // the journal back and roll that write back. Making the table of a file that holds nothing yet needs no
  // disk syncs: a power cut in the middle can only cost an empty store (the next start finds the file empty,
  // or damaged and moves it aside, and begins afresh). Every write after it is synced in full.
  std::error_code sizeError;
  const bool blank = std::filesystem::file_size(file, sizeError) == 0 && !sizeError;
  rc = SqliteExec(db.get(), blank ? "PRAGMA synchronous=OFF" : "PRAGMA synchronous=EXTRA");
  if (rc != SQLITE_OK) return ErrorOutcome(db, rc, true);

  // The check and the making of the table are one transaction that holds the write lock from the start: a
  // copy that is making the table at this moment holds that lock, so this one finds the file in use (and
  // waits for it, up to the busy timeout) and never sees half of its work. It also tells a file locked by
  // another program, or read-only underneath us, from a usable one before the game writes anything.
  rc = SqliteExec(db.get(), readOnly ? "BEGIN" : "BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) return ErrorOutcome(db, rc, true);

  const std::string check = QueryText(db.get(), "PRAGMA quick_check", rc);
  if (rc != SQLITE_ROW) return ErrorOutcome(db, rc, IsLockedError(rc));
  if (check != "ok") return Fail(PrefsFileOpen::Outcome::Damaged, "quick_check: " + OneLine(check));

  std::string detail;
  const Layout layout = CheckLayout(db.get(), rc, detail);
  if (rc != SQLITE_OK) return ErrorOutcome(db, rc, IsLockedError(rc));
  if (layout == Layout::Foreign) return Fail(PrefsFileOpen::Outcome::Damaged, detail);
  if (layout == Layout::Unusable) {
    SqliteExec(db.get(), "ROLLBACK");
    return Fail(PrefsFileOpen::Outcome::Unusable, detail, std::move(db));
  }
  if (readOnly) {
    SqliteExec(db.get(), "ROLLBACK");
    return Fail(PrefsFileOpen::Outcome::Unusable, "it is read-only", std::move(db), SQLITE_READONLY);
  }
  if (mode != "delete") {
    SqliteExec(db.get(), "ROLLBACK");
    return Fail(PrefsFileOpen::Outcome::Unusable, "its journal mode cannot be changed from " + mode, std::move(db));
  }

  if (layout == Layout::Empty) {
    rc = SqliteExec(db.get(), kCreateTable);
  } else if (Exists(WithSuffix(file, kSidecars[0]))) {
    // A process killed the moment it had created its journal leaves one that holds nothing to roll back;
    // SQLite leaves such a file alone. Rewriting an unchanged header value makes this commit replace it and
    // delete it, so the store is one file again without us deleting anything ourselves.
    const std::string version = QueryText(db.get(), "PRAGMA user_version", rc);
    const std::string rewrite = "PRAGMA user_version = " + std::to_string(std::strtol(version.c_str(), nullptr, 10));
    rc = rc == SQLITE_ROW ? SqliteExec(db.get(), rewrite.c_str()) : rc;
  }
  if (rc == SQLITE_OK) rc = SqliteExec(db.get(), "COMMIT");
  if (rc == SQLITE_OK && blank) rc = SqliteExec(db.get(), "PRAGMA synchronous=EXTRA");
  if (rc != SQLITE_OK) return ErrorOutcome(db, rc, true);

  PrefsFileOpen result;
  result.outcome = PrefsFileOpen::Outcome::Ready;
  result.db = std::move(db);
  return result;
}

SqliteDb OpenPrefsFileToRead(const std::filesystem::path& file, int busyTimeoutMs) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_EXRESCODE, nullptr);
  SqliteDb db(raw);
  if (rc != SQLITE_OK) return nullptr;
  Configure(db.get(), busyTimeoutMs);
  return db;
}

SqliteDb OpenMemoryPrefs() {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(":memory:", &raw, kOpenFlags, nullptr);
  SqliteDb db(raw);
  if (rc != SQLITE_OK) return nullptr;
  Configure(db.get(), 0);
  if (SqliteExec(db.get(), kCreateTable) != SQLITE_OK) return nullptr;
  return db;
}

void CopyPrefsRows(sqlite3* from, sqlite3* to) {
  SqliteStatement read(from, "SELECT key, int_value, text_value FROM prefs");
  SqliteStatement write(to, "INSERT OR REPLACE INTO prefs(key, int_value, text_value) VALUES(?1, ?2, ?3)");
  if (!read.IsValid() || !write.IsValid()) return;
  SqliteExec(to, "BEGIN");
  {
    StatementScope readScope(read);
    while (read.Step() == SQLITE_ROW) {
      StatementScope writeScope(write);
      for (int column = 0; column < 3; ++column) {
        sqlite3_bind_value(write.Get(), column + 1, sqlite3_column_value(read.Get(), column));
      }
      write.Step();
    }
  }
  SqliteExec(to, "COMMIT");
}

std::optional<std::filesystem::path> MovePrefsFileAside(const std::filesystem::path& file, std::string& reason) {
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  const std::filesystem::path base = WithSuffix(file, ".corrupt-" + std::to_string(seconds));
  std::filesystem::path aside = base;
  for (int attempt = 1; Exists(aside) || Exists(WithSuffix(aside, kSidecars[0])); ++attempt) {
    aside = WithSuffix(base, "-" + std::to_string(attempt));
  }

  // Journals first: if one stayed behind while the file moved, SQLite would apply it to the new file or
  // delete it.
  std::error_code ec;
  for (std::string_view sidecar : kSidecars) {
    const std::filesystem::path from = WithSuffix(file, sidecar);
    if (!Exists(from)) continue;
    std::filesystem::rename(from, WithSuffix(aside, sidecar), ec);
    if (ec) {
      reason = "cannot rename " + from.filename().string() + ": " + ec.message();
      return std::nullopt;
    }
  }
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    reason = "cannot rename it: " + ec.message();
    return std::nullopt;
  }
  return aside;
}

}  // namespace tr
