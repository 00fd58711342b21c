// Where the store lives: option, then environment, then the XDG data folder, then the home folder.
#include "platform/prefs/PrefsPath.h"

#include <gtest/gtest.h>

#include <map>

namespace tr {
namespace {

// Checks which path ResolvePrefsPath picks from an optional command line value and a set of
// environment variables. Each case carries its own environment as a map, and the test passes a
// lookup into that map, so results do not depend on the variables of the machine running them.
struct PathCase {
  const char* name;
  std::optional<std::string> option;
  std::map<std::string, std::string> environment;
  std::string expected;
};

// Has no state of its own; it only ties the PathCase parameter to the test.
class PrefsPath : public testing::TestWithParam<PathCase> {};

TEST_P(PrefsPath, Resolves) {
  const PathCase& c = GetParam();
  // Returns nullopt only for a name that is not in the map. A variable set to nothing is handed
  // over as it is, so skipping it is left to ResolvePrefsPath.
  const auto lookup = [&](const std::string& name) -> std::optional<std::string> {
    const auto found = c.environment.find(name);
    if (found == c.environment.end()) return std::nullopt;
    return found->second;
  };
  EXPECT_EQ(ResolvePrefsPath(c.option, lookup), std::filesystem::path(c.expected));
}

// Sets all three variables at once, so the cases using it prove precedence and not just that one
// source works.
const std::map<std::string, std::string> kEverything = {
    {"TUMBLERUN_PREFS", "/env/prefs.db"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/ann"}};

// The option and TUMBLERUN_PREFS name the file itself and are used unchanged, while the two folder
// variables get a path added: "/xdg" becomes "/xdg/tumblerun/prefs.sqlite3". A relative
// XDG_DATA_HOME is passed over and the search goes on to HOME, so "rel/data" with "/h" ends below
// "/h/.local/share".
INSTANTIATE_TEST_SUITE_P(Cases, PrefsPath,
                         testing::Values(PathCase{"OptionFirst", "given.sqlite3", kEverything, "given.sqlite3"},
                                         PathCase{"ThenTheVariable", std::nullopt, kEverything, "/env/prefs.db"},
                                         PathCase{"ThenXdgDataHome",
                                                  std::nullopt,
                                                  {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/ann"}},
                                                  "/xdg/tumblerun/prefs.sqlite3"},
                                         PathCase{"ThenHome",
                                                  std::nullopt,
                                                  {{"HOME", "/home/ann"}},
                                                  "/home/ann/.local/share/tumblerun/prefs.sqlite3"},
                                         PathCase{"EmptyValuesCountAsUnset",
                                                  "",
                                                  {{"TUMBLERUN_PREFS", ""}, {"XDG_DATA_HOME", ""}, {"HOME", "/h"}},
                                                  "/h/.local/share/tumblerun/prefs.sqlite3"},
                                         PathCase{"RelativeXdgDataHomeIsIgnored",
                                                  std::nullopt,
                                                  {{"XDG_DATA_HOME", "rel/data"}, {"HOME", "/h"}},
                                                  "/h/.local/share/tumblerun/prefs.sqlite3"},
                                         PathCase{"NothingKnown", std::nullopt, {}, ""}),
                         [](const testing::TestParamInfo<PathCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tr
