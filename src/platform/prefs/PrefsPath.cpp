/*
 * Picks the path by trying each source in turn, where the first usable one wins; the lookup is a
 * parameter, so the same order runs against the real environment or a substitute.
 */
#include "platform/prefs/PrefsPath.h"

#include <cstdlib>

namespace tr {
namespace {

std::optional<std::string> NonEmpty(std::optional<std::string> value) {
  if (value && value->empty()) return std::nullopt;
  return value;
}

}  // namespace

std::filesystem::path ResolvePrefsPath(std::optional<std::string> option) {
  return ResolvePrefsPath(std::move(option), [](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  });
}

std::filesystem::path ResolvePrefsPath(std::optional<std::string> option, const EnvironmentLookup& environment) {
  if (auto given = NonEmpty(std::move(option))) return *given;
  if (auto variable = NonEmpty(environment("TUMBLERUN_PREFS"))) return *variable;
  const std::filesystem::path inDataFolder = std::filesystem::path("tumblerun") / "prefs.sqlite3";
  if (auto dataHome = NonEmpty(environment("XDG_DATA_HOME"))) {
    const std::filesystem::path folder(*dataHome);
    // A relative value such as "data" does not end the search: HOME is tried next.
    if (folder.is_absolute()) return folder / inDataFolder;
  }
  if (auto home = NonEmpty(environment("HOME"))) {
    return std::filesystem::path(*home) / ".local" / "share" / inDataFolder;
  }
  return {};
}

}  // namespace tr
