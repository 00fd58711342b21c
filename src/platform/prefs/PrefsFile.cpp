#include "platform/prefs/PrefsFile.h"

#include <sqlite3.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace tr {
namespace {

// The file format is public (the command line tool and anyone's sqlite3 shell read it): one table, one row
// per key, exactly one of the two value columns set.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT)";

constexpr int kOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE;

// Journal files SQLite may keep beside a database; they belong to it and move with it.
constexpr std::array<std::string_view, 3> kSidecars = {"-journal", "-wal", "-shm"};

PrefsFileOpen Fail(PrefsFileOpen::Outcome outcome, std::string reason, SqliteDb db = nullptr) {
  PrefsFileOpen result;
  result.outcome = outcome;
  result.reason = std::move(reason);
  result.db = std::move(db);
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

enum class Layout { Empty, Ours, Foreign };

// Which tables the file holds: none yet, ours, or another program's. An error leaves `rc` set.
Layout CheckLayout(sqlite3* db, int& rc, std::string& detail) {
  SqliteStatement columns(db, "PRAGMA table_info(prefs)");
  if (!columns.IsValid()) {
    rc = sqlite3_errcode(db);
    return Layout::Foreign;
  }
  std::string seen;
  bool keyIsPrimary = false;
  {
    StatementScope scope(columns);
    while ((rc = columns.Step()) == SQLITE_ROW) {
      const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns.Get(), 1));
      if (!seen.empty()) seen += ',';
      seen += name != nullptr ? name : "";
      if (seen == "key") keyIsPrimary = sqlite3_column_int(columns.Get(), 5) == 1;
    }
  }
  if (rc != SQLITE_DONE) return Layout::Foreign;
  rc = SQLITE_OK;
  if (!seen.empty()) {
    if (seen == "key,int_value,text_value" && keyIsPrimary) return Layout::Ours;
    detail = "its prefs table has other columns (" + seen + ")";
    return Layout::Foreign;
  }
  const std::string others =
      QueryText(db,
                "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                rc);
  if (rc != SQLITE_ROW) return Layout::Foreign;
  rc = SQLITE_OK;
  if (others != "0") {
    detail = "it is a database of another program (no prefs table)";
    return Layout::Foreign;
  }
  return Layout::Empty;
}

// Sorts a failed call into damaged or unusable. `keepReadable` hands the connection on with an unusable file
// whose rows could already be read.
PrefsFileOpen ErrorOutcome(SqliteDb& db, int rc, bool keepReadable = false) {
  if (IsDamagedError(rc)) return Fail(PrefsFileOpen::Outcome::Damaged, DescribeSqliteError(db.get(), rc));
  std::string reason = DescribeSqliteError(db.get(), rc);
  if (sqlite3_get_autocommit(db.get()) == 0) SqliteExec(db.get(), "ROLLBACK");
  return Fail(PrefsFileOpen::Outcome::Unusable, std::move(reason), keepReadable ? std::move(db) : nullptr);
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

  // The first read also rolls back a write that a killed process left half done (its hot journal).
  int rc = SQLITE_OK;
  const std::string check = QueryText(db.get(), "PRAGMA quick_check", rc);
  if (rc != SQLITE_ROW) return ErrorOutcome(db, rc);
  if (check != "ok") return Fail(PrefsFileOpen::Outcome::Damaged, "quick_check: " + OneLine(check));

  std::string foreign;
  const Layout layout = CheckLayout(db.get(), rc, foreign);
  if (rc != SQLITE_OK) return ErrorOutcome(db, rc);
  if (layout == Layout::Foreign) return Fail(PrefsFileOpen::Outcome::Damaged, foreign);

  if (sqlite3_db_readonly(db.get(), "main") == 1) {
    return Fail(PrefsFileOpen::Outcome::Unusable, "it is read-only", std::move(db));
  }

  // Rollback journal in DELETE mode: the journal exists only while a write is in progress and is removed
  // when it commits, so after every write the store is exactly one file. WAL would keep -wal and -shm files
  // beside it while the game runs; TRUNCATE and PERSIST leave an empty or stale -journal behind.
  // synchronous=EXTRA is FULL plus a sync of the folder after the journal is deleted: in DELETE mode that
  // deletion is the commit, and without the folder sync a power cut right after a write returns could bring
  // the journal back and roll that write back.
  const std::string mode = QueryText(db.get(), "PRAGMA journal_mode=DELETE", rc);
  if (rc != SQLITE_ROW) return ErrorOutcome(db, rc, true);
  if (mode != "delete") {
    return Fail(PrefsFileOpen::Outcome::Unusable, "its journal mode cannot be changed from " + mode, std::move(db));
  }
  // Making the table of a file that holds nothing yet needs no disk syncs: a power cut in the middle can only
  // cost an empty store (the next start finds the file empty, or damaged and moves it aside, and begins
  // afresh). Every write after it is synced as above.
  const bool creating = layout == Layout::Empty;
  rc = SqliteExec(db.get(), creating ? "PRAGMA synchronous=OFF" : "PRAGMA synchronous=EXTRA");
  if (rc != SQLITE_OK) return ErrorOutcome(db, rc, true);

  // Taking the write lock now tells a file locked by another running copy (or read-only underneath us) from a
  // usable one before the game writes anything.
  rc = SqliteExec(db.get(), "BEGIN IMMEDIATE");
  if (rc == SQLITE_OK && layout == Layout::Empty) rc = SqliteExec(db.get(), kCreateTable);
  if (rc == SQLITE_OK && layout != Layout::Empty && Exists(WithSuffix(file, kSidecars[0]))) {
    // A process killed the moment it had created its journal leaves one that holds nothing to roll back;
    // SQLite leaves such a file alone. Rewriting an unchanged header value makes this commit replace it and
    // delete it, so the store is one file again without us deleting anything ourselves.
    const std::string version = QueryText(db.get(), "PRAGMA user_version", rc);
    const std::string rewrite = "PRAGMA user_version = " + std::to_string(std::strtol(version.c_str(), nullptr, 10));
    if (rc == SQLITE_ROW) rc = SqliteExec(db.get(), rewrite.c_str());
  }
  if (rc == SQLITE_OK) rc = SqliteExec(db.get(), "COMMIT");
  if (rc == SQLITE_OK && creating) rc = SqliteExec(db.get(), "PRAGMA synchronous=EXTRA");
  if (rc != SQLITE_OK) return ErrorOutcome(db, rc, true);

  PrefsFileOpen result;
  result.outcome = PrefsFileOpen::Outcome::Ready;
  result.db = std::move(db);
  return result;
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
