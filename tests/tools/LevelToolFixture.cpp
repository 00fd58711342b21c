/*
 * Gives each test a folder of its own, fills it with a copy of the game's assets and runs the
 * level tool on it inside the test process. SetUp only works out the paths; MakeAssets does the
 * copying and must come before anything that reads a scene or asks for a build index. Tool stores
 * the output that ProblemLines later filters.
 */
#include "LevelToolFixture.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "tools/LevelTool.h"

namespace tr {

namespace fs = std::filesystem;

void LevelToolFixture::SetUp() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // The process id keeps two suites run at once on one machine (two checkouts) out of each other's files.
  root_ = fs::path(::testing::TempDir()) / "tumblerun_leveltools" /
          (std::string(test->test_suite_name()) + "." + test->name() + "." + std::to_string(::getpid()));
  // The error code keeps a failed clean-up from throwing; creating the folder has no such
  // argument, so a failure there does throw.
  std::error_code ec;
  fs::remove_all(root_, ec);
  fs::create_directories(root_);
  assets_ = root_ / "assets";
}

void LevelToolFixture::TearDown() {
  std::error_code ec;
  if (!HasFailure()) fs::remove_all(root_, ec);  // a failing test leaves its files to look at
}

// Call it once per test: a second copy would meet the files of the first and throw.
void LevelToolFixture::MakeAssets(const std::vector<std::string>& fixtures) {
  fs::copy(TR_ASSETS_DIR, assets_, fs::copy_options::recursive);
  nlohmann::ordered_json list = ReadJson((assets_ / "scenes" / "build.json").string());
  for (const std::string& f : fixtures) {
    fs::copy_file(fs::path(TR_SOURCE_DIR) / "tests" / "data" / "tools" / f, assets_ / "scenes" / f,
                  fs::copy_options::overwrite_existing);
    list["scenes"].push_back("scenes/" + f);
  }
  // Written back to disk for the tool, and kept in memory below for BuildIndexOf.
  WriteJson((assets_ / "scenes" / "build.json").string(), list);
  buildList_ = list["scenes"].get<std::vector<std::string>>();
}

// The index is the position in the whole list, the game's own scenes included. A name that is not
// listed fails the test and gives -1.
int LevelToolFixture::BuildIndexOf(const std::string& fixture) const {
  for (std::size_t i = 0; i < buildList_.size(); ++i) {
    if (buildList_[i] == "scenes/" + fixture) return static_cast<int>(i);
  }
  ADD_FAILURE() << fixture << " is not in the build list";
  return -1;
}

// Each call replaces the output of the one before, so a test must look at out_ and err_ before it
// runs the tool again.
int LevelToolFixture::Tool(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunLevelTool(args, out, err);
  out_ = out.str();
  err_ = err.str();
  return status;
}

std::vector<std::string> LevelToolFixture::ProblemLines() const {
  std::vector<std::string> lines;
  std::istringstream in(out_);
  for (std::string line; std::getline(in, line);) {
    // A problem reads "scenes/x.json: message". A row of the table also starts with the file name
    // but has no colon after it, and the two remarks excluded here have the same form as a problem
    // without being one.
    if (line.rfind("scenes/", 0) == 0 && line.find(": ") != std::string::npos &&
        line.find("no match to play") == std::string::npos && line.find(": the build list, ") == std::string::npos) {
      lines.push_back(line);
    }
  }
  return lines;
}

// Binary mode keeps line ends as they are, which byte-for-byte comparisons rely on. A file that
// cannot be opened reads as an empty string.
std::string LevelToolFixture::ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void LevelToolFixture::WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

nlohmann::ordered_json LevelToolFixture::ReadJson(const std::string& path) {
  return nlohmann::ordered_json::parse(ReadFile(path));
}

// Lays the whole file out afresh with two-space indents; the order of the keys is kept, but not
// the author's line breaks.
void LevelToolFixture::WriteJson(const std::string& path, const nlohmann::ordered_json& value) {
  WriteFile(path, value.dump(2));
}

}  // namespace tr
