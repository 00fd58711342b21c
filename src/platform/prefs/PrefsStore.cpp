/*
 * Keeps integers and texts by key in an SQLite file, and carries on in memory when the file cannot
 * be used. Opening claims the file, checks it and prepares the statements; a failure that cannot
 * be recovered from leaves a store in memory instead. A write lands in unsaved_ first and leaves
 * it only once the database has committed it, so reads look there before they query, and turn to
 * lastSeen_ when the query fails. persistent_ and retrying_ are never both true: the first means
 * saving works, the second that refused writes are waiting, and neither that the store is memory
 * only.
 */
#include "platform/prefs/PrefsStore.h"

#include <sqlite3.h>

#include <limits>
#include <system_error>

#include "platform/prefs/JsonQuote.h"
#include "platform/prefs/PrefsDurability.h"
#include "platform/prefs/PrefsFile.h"

namespace tr {
namespace {

// ValueOfRow relies on text_value following int_value directly: the pair starts at column 0 here
// and at column 1 in kList, after the key.
constexpr const char* kFind = "SELECT int_value, text_value FROM prefs WHERE key = ?1";
constexpr const char* kList = "SELECT key, int_value, text_value FROM prefs ORDER BY key";
// One statement is one transaction: each write commits (and syncs) on its own.
constexpr const char* kSetInt =
    "INSERT INTO prefs(key, int_value, text_value) VALUES(?1, ?2, NULL) "
    "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, text_value = NULL";
// Each upsert sets the other column to NULL, so a key that changes type still has exactly one
// filled column, which ValueOfRow requires.
constexpr const char* kSetText =
    "INSERT INTO prefs(key, int_value, text_value) VALUES(?1, NULL, ?2) "
    "ON CONFLICT(key) DO UPDATE SET int_value = NULL, text_value = excluded.text_value";

constexpr const char* kInMemoryNote = "preferences are kept in memory and will not be saved";

// The value of a row whose int_value sits in column `first` and text_value in the next one. A row that another
// program filled differently (both columns, neither, a blob, a 64-bit number) has no value for the game.
std::optional<PrefsStore::Value> ValueOfRow(sqlite3_stmt* row, int first) {
  // Both types are read before any value is fetched, because fetching a column as text may convert
  // it and leave its reported type undefined.
  const int intType = sqlite3_column_type(row, first);
  const int textType = sqlite3_column_type(row, first + 1);
  if (intType == SQLITE_INTEGER && textType == SQLITE_NULL) {
    const sqlite3_int64 value = sqlite3_column_int64(row, first);
    // The column holds 64 bits, so 2147483648 fits there but not in the game's int32: it counts as
    // no value rather than wrapping to a negative number.
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
      return std::nullopt;
    }
    return PrefsStore::Value(static_cast<std::int32_t>(value));
  }
  if (textType == SQLITE_TEXT && intType == SQLITE_NULL) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(row, first + 1));
    // The size is asked for after the text, so it counts the bytes of that UTF-8 form; using it
    // instead of a terminator keeps texts with embedded zero bytes whole.
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(row, first + 1));
    return PrefsStore::Value(bytes != nullptr ? std::string(bytes, size) : std::string());
  }
  return std::nullopt;
}

std::string Quoted(const std::filesystem::path& path) { return QuoteAsJson(path.string()); }

// What the player is told, in a window, while progress is not being saved.
std::string ProblemForPlayer(int rc) {
  // The low byte of an extended result code is its primary code: SQLITE_BUSY_SNAPSHOT is 517, and
  // 517 & 0xFF is 5, SQLITE_BUSY. Without the mask, extended codes would fall to the default text.
  switch (rc & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "another program is using the save file";
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: return "the save file is read-only";
    case SQLITE_FULL: return "the disk is full";
    default: return "the save file cannot be written";
  }
}

}  // namespace

// The order is folder, hold, database, statements. A step that ends the attempt warns once, calls
// UseMemory and returns; persistent_ turns true only after the last step, so an early return never
// claims to save.
PrefsStore PrefsStore::Open(const std::filesystem::path& file, std::ostream& warnings, Options options) {
  PrefsStore store(warnings);
  store.file_ = file;
  store.busyTimeoutMs_ = options.busyTimeoutMs;
  if (file.empty()) {
    store.Warn(std::string("prefs: no location for the preferences file (give --prefs PATH, or set TUMBLERUN_PREFS "
                           "or HOME); ") +
               kInMemoryNote);
    store.UseMemory(nullptr, "there is no place to save it");
    return store;
  }

  const std::filesystem::path folder = file.parent_path();
  std::error_code ec;
  // A bare file name has an empty parent path, meaning the current folder, so there is nothing to
  // create.
  if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
    std::filesystem::create_directories(folder, ec);
    if (ec) {
      store.Warn("prefs: cannot create the folder " + Quoted(folder) + " for " + Quoted(file) + ": " + ec.message() +
                 "; " + kInMemoryNote);
      store.UseMemory(nullptr, "the save folder cannot be made");
      return store;
    }
  }

  // Two copies writing one file would each write its own counts over the other's (coins earned in one lost
  // in the other), so the second one saves nothing and says so.
  PrefsHold::Outcome held = PrefsHold::Outcome::NotHeld;
  // The claim comes before SQLite opens the file, so that a second copy never gets as far as
  // checking it or moving it aside. NotHeld does not stop here: OpenPrefsFile goes on and finds
  // the reason, if there is one.
  store.hold_ = PrefsHold::Take(file, options.busyTimeoutMs, held);
  const std::string inUse = "prefs: " + Quoted(file) + " is in use by another running copy of the game; ";
  if (held == PrefsHold::Outcome::InUse) {
    store.Warn(inUse + "this copy plays on with the progress saved there, but " + kInMemoryNote);
    // The reader is needed only while UseMemory copies its rows; it closes on return, and later
    // changes by the other copy are not seen.
    SqliteDb reader = OpenPrefsFileToRead(file, options.busyTimeoutMs);
    store.UseMemory(reader.get(), "another copy of the game is running");
    return store;
  }

  PrefsFileOpen opened = OpenPrefsFile(file, options.busyTimeoutMs);
  if (opened.outcome == PrefsFileOpen::Outcome::Unusable) {
    store.Warn("prefs: cannot use " + Quoted(file) + ": " + opened.reason + "; " + kInMemoryNote);
    // The connection may be null here, in which case the store in memory starts empty.
    store.UseMemory(opened.db.get(), ProblemForPlayer(opened.code));
    return store;
  }
  if (opened.outcome == PrefsFileOpen::Outcome::Damaged) {
    // Any connection is closed before the rename, so that none stays open on the file being moved
    // aside.
    opened.db.reset();
    std::string whyNotMoved;
    const auto aside = MovePrefsFileAside(file, whyNotMoved);
    const std::string damaged = "prefs: " + Quoted(file) + " is damaged (" + opened.reason + ")";
    if (!aside) {
      store.Warn(damaged + " and cannot be moved aside (" + whyNotMoved + "); " + kInMemoryNote);
      store.UseMemory(nullptr, "the save file is damaged");
      return store;
    }
    // The hold went along with the damaged file; the new one is claimed afresh.
    PrefsHold newHold = PrefsHold::Take(file, options.busyTimeoutMs, held);
    if (held == PrefsHold::Outcome::InUse) {
      store.Warn(damaged + "; moved it to " + Quoted(*aside) +
                 ", and another running copy of the game started a "
                 "new file there; " +
                 kInMemoryNote);
      store.UseMemory(nullptr, "another copy of the game is running");
      return store;
    }
    // flock belongs to the opened file, not to its name, so the old hold still covers the file
    // moved aside. The assignment releases it and keeps the claim on the new file.
    store.hold_ = std::move(newHold);
    opened = OpenPrefsFile(file, options.busyTimeoutMs);
    // A second Damaged result also ends in memory, so one call of Open moves at most one file
    // aside.
    if (opened.outcome != PrefsFileOpen::Outcome::Ready) {
      store.Warn(damaged + "; moved it to " + Quoted(*aside) + " but cannot start a new file: " + opened.reason + "; " +
                 kInMemoryNote);
      store.UseMemory(nullptr, ProblemForPlayer(opened.code));
      return store;
    }
    store.Warn(damaged + "; moved it to " + Quoted(*aside) + " and started with empty preferences");
  }
  if (!store.UseDatabase(std::move(opened.db))) {
    // UseDatabase keeps the connection even when it fails, so the error can be read from it; the
    // message must be built before UseMemory replaces db_.
    store.Warn("prefs: cannot use " + Quoted(file) + ": " +
               DescribeSqliteError(store.db_.get(), sqlite3_errcode(store.db_.get())) + "; " + kInMemoryNote);
    store.UseMemory(nullptr, "the save file cannot be used");
    return store;
  }
  store.persistent_ = true;
  AfterDurableWrite(file);  // a new or replaced file counts as written
  return store;
}

PrefsStore PrefsStore::InMemory(std::ostream& warnings) {
  PrefsStore store(warnings);
  store.UseMemory(nullptr, "");
  return store;
}

// The last try at saving needs the old connection, path and warning stream, so it runs before any
// of them is replaced. The self-assignment check keeps a store from closing its own database and
// then moving from the emptied members.
PrefsStore& PrefsStore::operator=(PrefsStore&& other) noexcept {
  if (this == &other) return *this;
  SaveBeforeClosing();
  // The statements and the connection go before the hold (see PrefsHold).
  find_ = {};
  list_ = {};
  setInt_ = {};
  setText_ = {};
  db_.reset();
  hold_.Release();
  warnings_ = other.warnings_;
  file_ = std::move(other.file_);
  busyTimeoutMs_ = other.busyTimeoutMs_;
  persistent_ = other.persistent_;
  retrying_ = other.retrying_;
  saveProblem_ = std::move(other.saveProblem_);
  unsaved_ = std::move(other.unsaved_);
  lastSeen_ = std::move(other.lastSeen_);
  readErrorReported_ = other.readErrorReported_;
  hold_ = std::move(other.hold_);
  db_ = std::move(other.db_);
  find_ = std::move(other.find_);
  list_ = std::move(other.list_);
  setInt_ = std::move(other.setInt_);
  setText_ = std::move(other.setText_);
  // The other store's destructor also calls SaveBeforeClosing; with the flag cleared it neither
  // writes nor warns about changes that now belong to this store.
  other.retrying_ = false;
  other.unsaved_.clear();
  return *this;
}

PrefsStore::~PrefsStore() { SaveBeforeClosing(); }

void PrefsStore::SaveBeforeClosing() {
  // Only refused writes are worth a last try: a store in memory has values in unsaved_ too, but
  // retrying_ stays false for it. A null connection means there is nothing to write to.
  if (!retrying_ || db_ == nullptr) return;
  // With the default of 200 ms this waits up to 1000 ms for a lock, as there is no later chance.
  sqlite3_busy_timeout(db_.get(), 5 * busyTimeoutMs_);
  std::string reason;
  if (WriteUnsaved(reason) == SQLITE_OK) {
    Warn("prefs: the changes kept in memory are saved to " + Quoted(file_) + " now");
    return;
  }
  std::string keys;
  for (const auto& [key, value] : unsaved_) keys += (keys.empty() ? "" : ", ") + QuoteAsJson(key);
  Warn("prefs: " + keys + " could not be saved to " + Quoted(file_) + " before closing: " + reason +
       "; these changes are lost");
}

// The old statements go before the connection they were prepared on. A null `db` leaves all four
// statements invalid: reads then find only what is in unsaved_, and writes still collect there.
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

// `copyFrom` is borrowed and must stay open until the call returns. The copied rows are only a
// starting point: later writes stay in unsaved_ and shadow them. UseDatabase runs before the hold
// is released, so that a file connection in db_ is closed first.
void PrefsStore::UseMemory(sqlite3* copyFrom, std::string problem) {
  SqliteDb memory = OpenMemoryPrefs();
  if (memory != nullptr && copyFrom != nullptr) CopyPrefsRows(copyFrom, memory.get());
  UseDatabase(std::move(memory));
  // A store in memory holds nothing: the file is left to whoever can use it.
  hold_.Release();
  persistent_ = false;
  saveProblem_ = std::move(problem);
}

void PrefsStore::Warn(const std::string& line) const {
  if (warnings_ != nullptr) *warnings_ << line << '\n' << std::flush;
}

std::int32_t PrefsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  const std::optional<Value> value = Read(key);
  // There is no conversion between types: a key holding the text "7" gives the default, while a
  // stored 0 is returned as 0.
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

// Entries are applied in order, so when a key appears twice the later value is the one written.
void PrefsStore::SetTogether(std::initializer_list<Entry> entries) { Write({entries.begin(), entries.size()}); }

void PrefsStore::Save() {
  // An empty span adds nothing to unsaved_, so Write only repeats the refused changes.
  if (retrying_) Write({});
}

void PrefsStore::Remember(std::string_view key, const std::optional<Value>& value) const {
  // The lookup by string_view builds no std::string for a key already known, which matters as each
  // successful read from the file comes through here.
  if (const auto seen = lastSeen_.find(key); seen != lastSeen_.end()) {
    seen->second = value;
  } else {
    lastSeen_.emplace(std::string(key), value);
  }
}

std::optional<PrefsStore::Value> PrefsStore::Read(std::string_view key) const {
  // After a refused write the row in the file is older than the value here, so this map has to be
  // asked first.
  if (const auto unsaved = unsaved_.find(key); unsaved != unsaved_.end()) return unsaved->second;
  if (!find_.IsValid()) return std::nullopt;
  StatementScope scope(find_);
  find_.BindText(1, key);
  const int rc = find_.Step();
  if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
    std::optional<Value> value = rc == SQLITE_ROW ? ValueOfRow(find_.Get(), 0) : std::nullopt;
    // An absent key is remembered too, as nullopt, so a later read error gives the caller's
    // default for it. A store that only lives in memory skips this.
    if (persistent_ || retrying_) Remember(key, value);
    return value;
  }
  ReportReadError(rc);
  if (const auto seen = lastSeen_.find(key); seen != lastSeen_.end()) return seen->second;
  return std::nullopt;
}

// The type of the value picks the statement. Success is SQLITE_DONE, as a step reports it;
// WriteUnsaved turns that into SQLITE_OK.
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

// Callers make sure that unsaved_ is not empty. The map is cleared only after success, so after an
// error the next try has the same values to write.
int PrefsStore::WriteUnsaved(std::string& reason) {
  if (db_ == nullptr) {
    reason = "the store has no database";
    return SQLITE_MISUSE;
  }
  int rc = SQLITE_OK;
  if (unsaved_.size() == 1) {
    // A single statement is its own transaction.
    rc = WriteRow(unsaved_.begin()->first, unsaved_.begin()->second, reason);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  } else {
    // IMMEDIATE takes the write lock at once, so a lock held elsewhere is met here, before any row
    // is written.
    rc = SqliteExec(db_.get(), "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) reason = DescribeSqliteError(db_.get(), rc);
    for (auto it = unsaved_.begin(); rc == SQLITE_OK && it != unsaved_.end(); ++it) {
      rc = WriteRow(it->first, it->second, reason);
      if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    if (rc == SQLITE_OK) {
      rc = SqliteExec(db_.get(), "COMMIT");
      if (rc != SQLITE_OK) reason = DescribeSqliteError(db_.get(), rc);
    }
  }
  if (rc != SQLITE_OK) {
    // Some errors, such as a full disk, can make SQLite roll back by itself; autocommit is then on
    // again, and a second ROLLBACK would only fail.
    if (sqlite3_get_autocommit(db_.get()) == 0) SqliteExec(db_.get(), "ROLLBACK");
    return rc;
  }
  // This waits for the commit, so that lastSeen_ never takes up a value the file refused.
  for (const auto& [key, value] : unsaved_) Remember(key, value);
  unsaved_.clear();
  AfterDurableWrite(file_);
  return SQLITE_OK;
}

// Each key keeps only its newest value: if coins 50 is refused and coins 40 follows, only 40 is
// tried. If skin 2 follows instead, both rows go in one transaction.
void PrefsStore::Write(std::span<const Entry> entries) {
  for (const Entry& e : entries) unsaved_.insert_or_assign(e.key, e.value);
  // A store that fell back to memory when it opened keeps everything there; it never meant to reach the file.
  if ((!persistent_ && !retrying_) || unsaved_.empty()) return;
  // The values refused earlier go with this write, in one transaction, so that the file never holds a later
  // change without the ones before it (coins spent, skin not bought).
  std::string reason;
  const int rc = WriteUnsaved(reason);
  if (rc == SQLITE_OK) {
    if (retrying_) Warn("prefs: the changes kept in memory are saved to " + Quoted(file_) + " now");
    retrying_ = false;
    persistent_ = true;
    saveProblem_.clear();
    return;
  }
  // Only the first refusal in a row warns, and the first success after it warns once more: three
  // refused writes and a good one print two lines. saveProblem_ below follows the latest error
  // each time.
  if (!retrying_) {
    std::string keys;
    for (const Entry& e : entries) keys += (keys.empty() ? "" : ", ") + QuoteAsJson(e.key);
    Warn("prefs: cannot write " + keys + " to " + Quoted(file_) + ": " + reason +
         "; this and later changes are kept in memory and tried again with each change and before closing");
  }
  retrying_ = true;
  persistent_ = false;
  saveProblem_ = ProblemForPlayer(rc);
}

void PrefsStore::ReportReadError(int rc) const {
  // The flag is never reset by a good read, so a failing disk cannot flood the stream with a line
  // for each lookup.
  if (readErrorReported_) return;
  readErrorReported_ = true;
  const std::string where = file_.empty() ? std::string("memory") : Quoted(file_);
  Warn("prefs: cannot read from " + where + ": " + DescribeSqliteError(db_.get(), rc) +
       "; what this store last saw, or the default, is used for what cannot be read (later read errors are not "
       "reported)");
}

std::vector<PrefsStore::Entry> PrefsStore::List() const {
  // The map merges rows with unsaved values and sorts by key bytes whatever the source.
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
    // Rows read before the error are kept, so the list may be partial; lastSeen_ is not consulted
    // here.
    if (rc != SQLITE_DONE) ReportReadError(rc);
  }
  // Unsaved values go in last and win: a row with coins 10 and a waiting coins 12 list as 12.
  for (const auto& [key, value] : unsaved_) all.insert_or_assign(key, value);

  std::vector<Entry> entries;
  entries.reserve(all.size());
  for (auto& [key, value] : all) entries.push_back(Entry{key, std::move(value)});
  return entries;
}

// Goes through Read, so it sees unsaved and last seen values as the getters do. An absent key and
// a row without a usable value both give nullopt.
std::optional<PrefsStore::Entry> PrefsStore::Find(std::string_view key) const {
  std::optional<Value> value = Read(key);
  if (!value) return std::nullopt;
  return Entry{std::string(key), std::move(*value)};
}

}  // namespace tr
