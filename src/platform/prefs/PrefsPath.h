// ResolvePrefsPath: where the preference store lives. Does not create or open anything.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tr {

// Reads one environment variable; nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// In order: the `--prefs PATH` option, the TUMBLERUN_PREFS variable, $XDG_DATA_HOME/tumblerun/prefs.sqlite3,
// $HOME/.local/share/tumblerun/prefs.sqlite3. Empty values count as not given, and a relative XDG_DATA_HOME is
// ignored as the XDG rules ask. An empty result means none of them is known (PrefsStore::Open then keeps the
// preferences in memory).
std::filesystem::path ResolvePrefsPath(std::optional<std::string> option);
std::filesystem::path ResolvePrefsPath(std::optional<std::string> option, const EnvironmentLookup& environment);

}  // namespace tr
