// The game's own watchdog (--time-limit) over several matches in a row: it counts from the start of the
// match being played, also when "Next" loads the same race scene again.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempFolder.h"

namespace tr {
namespace {

namespace fs = std::filesystem;

TEST(MatchTimeLimit, RacesReloadedInARowEachGetTheWholeLimit) {
  test::TempFolder dir;
  ASSERT_FALSE(dir.Path().empty());
  // With seed 1 a fresh player plays race, bonus, race, race: the last two load the same scene one after
  // the other. Every race ends well within 90 game seconds, two of them together do not.
  const fs::path out = dir.Path() / "out.txt";
  const std::string command = std::string("'") + TR_TUMBLERUN + "' --headless --autoplay --matches 4 --seed 1 " +
                              "--time-limit 90 --json --prefs '" + (dir.Path() / "p.sqlite").string() + "' > '" +
                              out.string() + "' 2> /dev/null";
  const int status = std::system(command.c_str());
  const std::string printed = test::ReadBytes(out);
  ASSERT_TRUE(WIFEXITED(status)) << printed;
  EXPECT_EQ(WEXITSTATUS(status), 0) << printed;
  EXPECT_EQ(printed.find("\"timeout\""), std::string::npos) << printed;
}

}  // namespace
}  // namespace tr
