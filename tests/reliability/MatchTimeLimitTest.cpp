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

namespace tr {
namespace {

namespace fs = std::filesystem;

class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "tumblerun-time-limit-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  ~ScratchDir() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(MatchTimeLimit, RacesReloadedInARowEachGetTheWholeLimit) {
  ScratchDir dir;
  ASSERT_FALSE(dir.path().empty());
  // With seed 1 a fresh player plays race, bonus, race, race: the last two load the same scene one after
  // the other. Every race ends well within 90 game seconds, two of them together do not.
  const fs::path out = dir.path() / "out.txt";
  const std::string command = std::string("'") + TR_TUMBLERUN + "' --headless --autoplay --matches 4 --seed 1 " +
                              "--time-limit 90 --json --prefs '" + (dir.path() / "p.sqlite").string() + "' > '" +
                              out.string() + "' 2> /dev/null";
  const int status = std::system(command.c_str());
  const std::string printed = ReadAll(out);
  ASSERT_TRUE(WIFEXITED(status)) << printed;
  EXPECT_EQ(WEXITSTATUS(status), 0) << printed;
  EXPECT_EQ(printed.find("\"timeout\""), std::string::npos) << printed;
}

}  // namespace
}  // namespace tr
