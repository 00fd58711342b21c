// PrefsStore: the saved progress of the game, integers and texts by key, in one SQLite file of the user's data
// folder. Every write is durable when it returns. It never fails towards the game: an absent key, a key of the
// other type or a read error gives the caller's default, and a file that cannot be used is reported once on the
// warning stream. Not thread-safe: the game uses it from its main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/prefs/SqliteDb.h"

namespace tr {

// Declared outside PrefsStore so that it can be a default argument of PrefsStore::Open.
struct PrefsStoreOptions {
  int busyTimeoutMs = 200;  // how long opening or a write waits for another connection's lock, ms
};

class PrefsStore {
 public:
  using Value = std::variant<std::int32_t, std::string>;
  struct Entry {
    std::string key;
    Value value;
  };

  using Options = PrefsStoreOptions;

  // The store kept in `file`, which is created (with its folder) when missing. A file that is not a database,
  // fails its quick check or belongs to another program is renamed to `<file>.corrupt-<unix seconds>` and an
  // empty store starts in its place. A file that cannot be used for another reason (locked by another running
  // copy, read-only, no permission, full disk) is left as it is and the store runs in memory with the rows it
  // could read, saving nothing. Each of these prints exactly one line on `warnings`, which must outlive the
  // store. An empty `file` means no location is known: in memory, with a warning.
  static PrefsStore Open(const std::filesystem::path& file, std::ostream& warnings = std::cerr, Options options = {});

  // An empty store that lives in memory only (tests, tools); IsPersistent() is false and File() empty.
  static PrefsStore InMemory(std::ostream& warnings = std::cerr);

  PrefsStore(PrefsStore&&) noexcept = default;
  PrefsStore& operator=(PrefsStore&&) noexcept = default;
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;
  ~PrefsStore() = default;

  // The integer stored under `key`; `defaultValue` when it is absent or holds a text.
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  void SetInt(std::string_view key, std::int32_t value);

  // The text stored under `key`, byte for byte (a stored empty text is returned as empty); `defaultValue`
  // when it is absent or holds an integer.
  std::string GetText(std::string_view key, std::string_view defaultValue = {}) const;
  void SetText(std::string_view key, std::string_view value);

  // Writes several values as one change: when it returns all of them are on disk, or — if the file refuses
  // the change — none is and all are kept in memory, as a refused SetInt or SetText keeps its one. For
  // values that only make sense together (coins spent and the skin they bought). One disk sync for all.
  void SetTogether(std::initializer_list<Entry> entries);

  // Every write is already durable when it returns, so there is nothing left to do; safe to call at any time.
  void Save();

  // True while every write so far has reached the file. False for an in-memory store, a store that fell back
  // to memory when opening, and after a write that the file refused (later writes then stay in memory).
  bool IsPersistent() const { return persistent_; }

  // The file this store was opened for (even when it fell back to memory); empty for InMemory().
  const std::filesystem::path& File() const { return file_; }

  // For the command line tool, not for game code: every key with its value, sorted by key (byte order), and
  // the value of one key whatever its type. Rows that are neither a 32-bit integer nor a text are left out.
  std::vector<Entry> List() const;
  std::optional<Entry> Find(std::string_view key) const;

 private:
  explicit PrefsStore(std::ostream& warnings) : warnings_(&warnings) {}

  bool UseDatabase(SqliteDb db);  // false when a statement cannot be prepared on it
  void UseMemory(sqlite3* copyFrom);
  void Warn(const std::string& line) const;
  std::optional<Value> Read(std::string_view key) const;
  void Write(std::span<const Entry> entries);
  // One row written inside the current statement or transaction: SQLITE_DONE, or the error and its reason.
  int WriteRow(std::string_view key, const Value& value, std::string& reason);
  void ReportReadError(int rc) const;

  std::ostream* warnings_ = nullptr;  // not owned
  std::filesystem::path file_;
  bool persistent_ = false;
  bool writesRefused_ = false;  // set by the first write the database refused
  // Writes that the file refused; they shadow the file's rows for the rest of the session.
  std::map<std::string, Value, std::less<>> unsaved_;
  mutable bool readErrorReported_ = false;  // one warning for read errors, however many follow
  // The statements come after the connection so that they are finalized before it closes.
  SqliteDb db_;
  mutable SqliteStatement find_;
  mutable SqliteStatement list_;
  SqliteStatement setInt_;
  SqliteStatement setText_;
};

}  // namespace tr
