#include "platform/prefs/PrefsStore.h"

#include <sqlite3.h>

#include <limits>
#include <system_error>

#include "platform/prefs/JsonQuote.h"
#include "platform/prefs/PrefsDurability.h"
#include "platform/prefs/PrefsFile.h"

namespace tr {
namespace {

constexpr const char* kFind = "SELECT int_value, text_value FROM prefs WHERE key = ?1";
constexpr const char* kList = "SELECT key, int_value, text_value FROM prefs ORDER BY key";
// One statement is one transaction: each write commits (and syncs) on its own.
constexpr const char* kSetInt =
    "INSERT INTO prefs(key, int_value, text_value) VALUES(?1, ?2, NULL) "
    "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, text_value = NULL";
constexpr const char* kSetText =
    "INSERT INTO prefs(key, int_value, text_value) VALUES(?1, NULL, ?2) "
    "ON CONFLICT(key) DO UPDATE SET int_value = NULL, text_value = excluded.text_value";

constexpr const char* kInMemoryNote = "preferences are kept in memory and will not be saved";

// The value of a row whose int_value sits in column `first` and text_value in the next one. A row that another
// program filled differently (both columns, neither, a blob, a 64-bit number) has no value for the game.
std::optional<PrefsStore::Value> ValueOfRow(sqlite3_stmt* row, int first) {
  const int intType = sqlite3_column_type(row, first);
  const int textType = sqlite3_column_type(row, first + 1);
  if (intType == SQLITE_INTEGER && textType == SQLITE_NULL) {
    const sqlite3_int64 value = sqlite3_column_int64(row, first);
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
      return std::nullopt;
    }
    return PrefsStore::Value(static_cast<std::int32_t>(value));
  }
  if (textType == SQLITE_TEXT && intType == SQLITE_NULL) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(row, first + 1));
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(row, first + 1));
    return PrefsStore::Value(bytes != nullptr ? std::string(bytes, size) : std::string());
  }
  return std::nullopt;
}

std::string Quoted(const std::filesystem::path& path) { return QuoteAsJson(path.string()); }

}  // namespace

PrefsStore PrefsStore::Open(const std::filesystem::path& file, std::ostream& warnings, Options options) {
  PrefsStore store(warnings);
  store.file_ = file;
  if (file.empty()) {
    store.Warn(std::string("prefs: no location for the preferences file (give --prefs PATH, or set TUMBLERUN_PREFS "
                           "or HOME); ") + kInMemoryNote);
    store.UseMemory(nullptr);
    return store;
  }

  const std::filesystem::path folder = file.parent_path();
  std::error_code ec;
  if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
    std::filesystem::create_directories(folder, ec);
    if (ec) {
      store.Warn("prefs: cannot create the folder " + Quoted(folder) + " for " + Quoted(file) + ": " + ec.message() +
                 "; " + kInMemoryNote);
      store.UseMemory(nullptr);
      return store;
    }
  }

  PrefsFileOpen opened = OpenPrefsFile(file, options.busyTimeoutMs);
  if (opened.outcome == PrefsFileOpen::Outcome::Unusable) {
    store.Warn("prefs: cannot use " + Quoted(file) + ": " + opened.reason + "; " + kInMemoryNote);
    store.UseMemory(opened.db.get());
    return store;
  }
  if (opened.outcome == PrefsFileOpen::Outcome::Damaged) {
    opened.db.reset();
    std::string whyNotMoved;
    const auto aside = MovePrefsFileAside(file, whyNotMoved);
    const std::string damaged = "prefs: " + Quoted(file) + " is damaged (" + opened.reason + ")";
    if (!aside) {
      store.Warn(damaged + " and cannot be moved aside (" + whyNotMoved + "); " + kInMemoryNote);
      store.UseMemory(nullptr);
      return store;
    }
    opened = OpenPrefsFile(file, options.busyTimeoutMs);
    if (opened.outcome != PrefsFileOpen::Outcome::Ready) {
      store.Warn(damaged + "; moved it to " + Quoted(*aside) + " but cannot start a new file: " + opened.reason +
                 "; " + kInMemoryNote);
      store.UseMemory(nullptr);
      return store;
    }
    store.Warn(damaged + "; moved it to " + Quoted(*aside) + " and started with empty preferences");
  }
  if (!store.UseDatabase(std::move(opened.db))) {
    store.Warn("prefs: cannot use " + Quoted(file) + ": " +
               DescribeSqliteError(store.db_.get(), sqlite3_errcode(store.db_.get())) + "; " + kInMemoryNote);
    store.UseMemory(nullptr);
    return store;
  }
  store.persistent_ = true;
  AfterDurableWrite(file);  // a new or replaced file counts as written
  return store;
}

PrefsStore PrefsStore::InMemory(std::ostream& warnings) {
  PrefsStore store(warnings);
  store.UseMemory(nullptr);
  return store;
}

bool PrefsStore::UseDatabase(SqliteDb db) {
  find_ = {};
  list_ = {};
  setInt_ = {};
  setText_ = {};
  db_ = std::move(db);
  if (db_ == nullptr) return false;
  find_ = SqliteStatement(db_.get(), kFind);
  list_ = SqliteStatement(db_.get(), kList);
  setInt_ = SqliteStatement(db_.get(), kSetInt);
  setText_ = SqliteStatement(db_.get(), kSetText);
  return find_.IsValid() && list_.IsValid() && setInt_.IsValid() && setText_.IsValid();
}

void PrefsStore::UseMemory(sqlite3* copyFrom) {
  SqliteDb memory = OpenMemoryPrefs();
  if (memory != nullptr && copyFrom != nullptr) CopyPrefsRows(copyFrom, memory.get());
  UseDatabase(std::move(memory));
  persistent_ = false;
}

void PrefsStore::Warn(const std::string& line) const {
  if (warnings_ != nullptr) *warnings_ << line << '\n' << std::flush;
}

std::int32_t PrefsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  const std::optional<Value> value = Read(key);
  const auto* number = value ? std::get_if<std::int32_t>(&*value) : nullptr;
  return number != nullptr ? *number : defaultValue;
}

std::string PrefsStore::GetText(std::string_view key, std::string_view defaultValue) const {
  std::optional<Value> value = Read(key);
  auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
  return text != nullptr ? std::move(*text) : std::string(defaultValue);
}

void PrefsStore::SetInt(std::string_view key, std::int32_t value) {
  const Entry entry{std::string(key), Value(value)};
  Write({&entry, 1});
}

void PrefsStore::SetText(std::string_view key, std::string_view value) {
  const Entry entry{std::string(key), Value(std::string(value))};
  Write({&entry, 1});
}

void PrefsStore::SetTogether(std::initializer_list<Entry> entries) { Write({entries.begin(), entries.size()}); }

void PrefsStore::Save() {}

std::optional<PrefsStore::Value> PrefsStore::Read(std::string_view key) const {
  if (const auto unsaved = unsaved_.find(key); unsaved != unsaved_.end()) return unsaved->second;
  if (!find_.IsValid()) return std::nullopt;
  StatementScope scope(find_);
  find_.BindText(1, key);
  const int rc = find_.Step();
  if (rc == SQLITE_ROW) return ValueOfRow(find_.Get(), 0);
  if (rc != SQLITE_DONE) ReportReadError(rc);
  return std::nullopt;
}

int PrefsStore::WriteRow(std::string_view key, const Value& value, std::string& reason) {
  SqliteStatement& statement = std::holds_alternative<std::int32_t>(value) ? setInt_ : setText_;
  if (!statement.IsValid()) {
    reason = "the store has no database";
    return SQLITE_MISUSE;
  }
  StatementScope scope(statement);
  statement.BindText(1, key);
  if (const auto* number = std::get_if<std::int32_t>(&value)) {
    statement.BindInt(2, *number);
  } else {
    statement.BindText(2, std::get<std::string>(value));
  }
  const int rc = statement.Step();
  if (rc != SQLITE_DONE) reason = DescribeSqliteError(db_.get(), rc);
  return rc;
}

void PrefsStore::Write(std::span<const Entry> entries) {
  if (entries.empty()) return;
  // After one refused write the file is left alone: writing the later ones could leave it with some of a
  // session's changes but not the ones before them (coins spent, skin not bought).
  if (!writesRefused_) {
    std::string reason = "the store has no database";
    int rc = SQLITE_MISUSE;
    if (entries.size() == 1) {
      // A single statement is its own transaction.
      rc = WriteRow(entries.front().key, entries.front().value, reason);
      if (rc == SQLITE_DONE) {
        if (persistent_) AfterDurableWrite(file_);
        return;
      }
    } else if (db_ != nullptr) {
      rc = SqliteExec(db_.get(), "BEGIN IMMEDIATE");
      if (rc != SQLITE_OK) reason = DescribeSqliteError(db_.get(), rc);
      for (std::size_t i = 0; rc == SQLITE_OK && i < entries.size(); ++i) {
        rc = WriteRow(entries[i].key, entries[i].value, reason);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
      }
      if (rc == SQLITE_OK) {
        rc = SqliteExec(db_.get(), "COMMIT");
        if (rc == SQLITE_OK) {
          if (persistent_) AfterDurableWrite(file_);
          return;
        }
        reason = DescribeSqliteError(db_.get(), rc);
      }
    }
    if (db_ != nullptr && sqlite3_get_autocommit(db_.get()) == 0) SqliteExec(db_.get(), "ROLLBACK");
    const std::string where = file_.empty() ? std::string("memory") : Quoted(file_);
    std::string keys;
    for (const Entry& e : entries) keys += (keys.empty() ? "" : ", ") + QuoteAsJson(e.key);
    Warn("prefs: cannot write " + keys + " to " + where + ": " + reason +
         "; this and later changes are kept in memory and will not be saved");
    persistent_ = false;
    writesRefused_ = true;
  }
  for (const Entry& e : entries) unsaved_.insert_or_assign(e.key, e.value);
}

void PrefsStore::ReportReadError(int rc) const {
  if (readErrorReported_) return;
  readErrorReported_ = true;
  const std::string where = file_.empty() ? std::string("memory") : Quoted(file_);
  Warn("prefs: cannot read from " + where + ": " + DescribeSqliteError(db_.get(), rc) +
       "; defaults are used for what cannot be read (later read errors are not reported)");
}

std::vector<PrefsStore::Entry> PrefsStore::List() const {
  std::map<std::string, Value> all;
  if (list_.IsValid()) {
    StatementScope scope(list_);
    int rc = SQLITE_OK;
    while ((rc = list_.Step()) == SQLITE_ROW) {
      const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(list_.Get(), 0));
      const auto keySize = static_cast<std::size_t>(sqlite3_column_bytes(list_.Get(), 0));
      if (auto value = ValueOfRow(list_.Get(), 1)) {
        all.insert_or_assign(key != nullptr ? std::string(key, keySize) : std::string(), std::move(*value));
      }
    }
    if (rc != SQLITE_DONE) ReportReadError(rc);
  }
  for (const auto& [key, value] : unsaved_) all.insert_or_assign(key, value);

  std::vector<Entry> entries;
  entries.reserve(all.size());
  for (auto& [key, value] : all) entries.push_back(Entry{key, std::move(value)});
  return entries;
}

std::optional<PrefsStore::Entry> PrefsStore::Find(std::string_view key) const {
  std::optional<Value> value = Read(key);
  if (!value) return std::nullopt;
  return Entry{std::string(key), std::move(*value)};
}

}  // namespace tr
