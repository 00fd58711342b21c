// The `prefs` command of the command line tool: list, get and set entries of a preference store. The
// executable parses the arguments (CLI11) into a PrefsCommand; this runs it. Not used by game code.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "platform/prefs/PrefsStore.h"

namespace tr {

struct PrefsCommand {
  enum class Action {
    List,  // every key, one `key = value` line each, sorted by key
    Get,   // the value of `key` alone: an integer in decimal, a text as its raw bytes
    Set,   // store exactly one of intValue / textValue under `key`
  };
  Action action = Action::List;
  std::string key;                       // Get, Set
  std::optional<std::int32_t> intValue;  // Set: `--int N`
  std::optional<std::string> textValue;  // Set: `--text T`
};

// Exit codes of RunPrefsCommand.
inline constexpr int kPrefsOk = 0;
inline constexpr int kPrefsFailed = 1;      // get of an absent key; a set that could not be saved to the file
inline constexpr int kPrefsBadCommand = 2;  // set without exactly one value

// Runs `command` on `store`: results on `out`, problems on `err`, one line each. In `list`, an integer prints
// as `coins = 5` and a text as a JSON string literal, `playerName = "Bob"` (bytes that are not valid UTF-8 as
// \u00XX, see QuoteAsJson); a key prints raw unless it would be ambiguous or unsafe, then it is quoted too.
int RunPrefsCommand(PrefsStore& store, const PrefsCommand& command, std::ostream& out, std::ostream& err);

}  // namespace tr
