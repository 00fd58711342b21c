// PrefsStore: the saved progress of the game, integers and texts by key, in one SQLite file of the user's data
// folder. Every write is durable when it returns, or kept in memory and tried again with the next write and at
// the end. One process at a time uses a file: a second copy of the game on it reads what is saved and saves
// nothing. It never fails towards the game: an absent key, a key of the other type or a read error gives the
// caller's default (or the value this store last saw), and trouble with the file is reported on the warning
// stream, one line each time saving stops or starts again. Not thread-safe: the game uses it from its main
// thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/prefs/PrefsHold.h"
#include "platform/prefs/SqliteDb.h"

namespace tr {

// Declared outside PrefsStore so that it can be a default argument of PrefsStore::Open.
struct PrefsStoreOptions {
  // How long opening or a write waits for another connection's lock, or for another copy to let go of the
  // file, ms. The last try, when the store closes, waits five times as long.
  int busyTimeoutMs = 200;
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
  // fails its quick check or holds another program's tables and no prefs table is renamed to
  // `<file>.corrupt-<unix seconds>` and an empty store starts in its place. A file that cannot be used for
  // another reason (held by another running copy of the game, locked by another program, read-only, no
  // permission, full disk, a prefs table or view the store cannot write as it is) is left as it is and the
  // store runs in memory with the rows it could read, saving nothing. Each of these prints exactly one line on
  // `warnings`, which must outlive the store. An empty `file` means no location is known: in memory, with a
  // warning.
  //
  // From here until the store is destroyed this process holds the file (PrefsHold): another store opened on
  // it, in this process or another, waits up to the busy timeout for it and then runs in memory.
  static PrefsStore Open(const std::filesystem::path& file, std::ostream& warnings = std::cerr, Options options = {});

  // An empty store that lives in memory only (tests, tools); IsPersistent() is false and File() empty.
  static PrefsStore InMemory(std::ostream& warnings = std::cerr);

  PrefsStore(PrefsStore&&) noexcept = default;
  // The store assigned over gets its last try at saving first.
  PrefsStore& operator=(PrefsStore&& other) noexcept;
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;
  // Makes a last try, waiting longer, at saving what the file refused so far, and says on the warning stream
  // when something is lost.
  ~PrefsStore();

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

  // Tries again to save what the file refused so far; otherwise every write is already durable when it
  // returns. Safe to call at any time.
  void Save();

  // True while every write so far has reached the file. False for an in-memory store, a store that fell back
  // to memory when opening, and while writes that the file refused are waiting in memory: each later write
  // (and Save, and the end of the store) tries them again, all in one transaction with itself, so that the
  // file never holds a later change without the earlier ones.
  bool persistent() const { return persistent_; }

  // Why progress is not being saved right now, in a few words for the player ("another copy of the game is
  // running"); empty while it is, and always for InMemory(), which never means to save.
  const std::string& saveProblem() const { return saveProblem_; }

  // The file this store was opened for (even when it fell back to memory); empty for InMemory().
  const std::filesystem::path& file() const { return file_; }

  // For the command line tool, not for game code: every key with its value, sorted by key (byte order), and
  // the value of one key whatever its type. Rows that are neither a 32-bit integer nor a text are left out.
  std::vector<Entry> List() const;
  std::optional<Entry> Find(std::string_view key) const;

 private:
  explicit PrefsStore(std::ostream& warnings) : warnings_(&warnings) {}

  bool UseDatabase(SqliteDb db);  // false when a statement cannot be prepared on it
  void UseMemory(sqlite3* copyFrom, std::string problem);
  void Warn(const std::string& line) const;
  std::optional<Value> Read(std::string_view key) const;
  void Write(std::span<const Entry> entries);
  // Writes every unsaved value in one transaction: SQLITE_OK (unsaved_ is then empty), or the error and its
  // reason (unsaved_ as it was).
  int WriteUnsaved(std::string& reason);
  // One row written inside the current statement or transaction: SQLITE_DONE, or the error and its reason.
  int WriteRow(std::string_view key, const Value& value, std::string& reason);
  void Remember(std::string_view key, const std::optional<Value>& value) const;
  void ReportReadError(int rc) const;
  void SaveBeforeClosing();

  std::ostream* warnings_ = nullptr;  // not owned
  std::filesystem::path file_;
  int busyTimeoutMs_ = 0;
  bool persistent_ = false;
  bool retrying_ = false;  // unsaved_ holds writes the file refused; the next write tries them again
  std::string saveProblem_;
  // Writes that have not reached the file (all of them for a store in memory); they shadow the file's rows.
  std::map<std::string, Value, std::less<>> unsaved_;
  // The value each key had when this store last read or wrote it, given when the file cannot be read at the
  // moment: this process holds the file, so nobody else has changed it meanwhile.
  mutable std::map<std::string, std::optional<Value>, std::less<>> lastSeen_;
  mutable bool readErrorReported_ = false;  // one warning for read errors, however many follow
  // Declared before the connection so that it is released after the connection closes (see PrefsHold).
  PrefsHold hold_;
  // The statements come after the connection so that they are finalized before it closes.
  SqliteDb db_;
  mutable SqliteStatement find_;
  mutable SqliteStatement list_;
  SqliteStatement setInt_;
  SqliteStatement setText_;
};

}  // namespace tr
