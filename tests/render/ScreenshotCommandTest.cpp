// `tumblerun --screenshot FILE --at SECONDS` as a player or a script runs it: the game in a window at
// the size asked for, a PNG of the moment asked for, exit status 0.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/prefs/PrefsStore.h"
#include "platform/render/Image.h"
#include "support/TestWindow.h"

namespace tr {
namespace {

namespace fs = std::filesystem;

using test::HasDisplay;

struct GameRun {
  int status = -1;     // the exit status; -1 when the game did not exit normally
  std::string output;  // what it printed, to show when the status is not the one expected
};

// Runs the game with these arguments, its output kept in `folder`.
GameRun RunGame(const std::string& arguments, const fs::path& folder) {
  const fs::path log = folder / "output.txt";
  const std::string command = std::string("\"") + TR_TUMBLERUN + "\" " + arguments + " >\"" + log.string() + "\" 2>&1";
  const int status = std::system(command.c_str());
  GameRun run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(log);
  run.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return run;
}

fs::path Scratch(const std::string& name) {
  const fs::path folder = fs::path(testing::TempDir()) / ("tumblerun_screenshot_" + name);
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

TEST(ScreenshotCommand, SavesTheMenuAtPhoneResolution) {
  if (!HasDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
  const fs::path folder = Scratch("menu");
  const fs::path png = folder / "menu.png";
  const GameRun run = RunGame("--scene 0 --window 1080x1920 --screenshot \"" + png.string() + "\" --at 2 --prefs \"" +
                                  (folder / "prefs.sqlite").string() + "\"",
                              folder);
  ASSERT_EQ(run.status, 0) << run.output;
  std::string error;
  const std::optional<Image> image = LoadImageFile(png.string(), error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->width, 1080);
  EXPECT_EQ(image->height, 1920);
  std::set<int> colours;
  int badge = 0;  // the banner's "Test Ad" tag, loaded by the time of the picture
  for (int y = 0; y < image->height; y += 2) {
    for (int x = 0; x < image->width; x += 2) {
      const glm::ivec4 c(image->Pixel(x, y));
      colours.insert(((c.r / 16) << 8) | ((c.g / 16) << 4) | (c.b / 16));
      if (y > image->height - 200 && std::abs(c.r - 255) + std::abs(c.g - 209) + std::abs(c.b - 102) < 30) ++badge;
    }
  }
  EXPECT_GT(colours.size(), 40u);
  EXPECT_GT(badge, 500);
}

// A window player is told when progress is not being saved: here another copy (this test) holds the store.
TEST(ScreenshotCommand, AStoreHeldByAnotherCopyShowsTheNoticeStrip) {
  if (!HasDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
  const fs::path folder = Scratch("held");
  const fs::path prefs = folder / "prefs.sqlite";
  // Pixels of the strip's dark red along the top edge, where the menu has its sky.
  auto stripPixels = [&](const std::string& name) {
    const fs::path png = folder / (name + ".png");
    const GameRun run = RunGame(
        "--scene 0 --window 540x960 --screenshot \"" + png.string() + "\" --at 0.5 --prefs \"" + prefs.string() + "\"",
        folder);
    EXPECT_EQ(run.status, 0) << run.output;
    std::string error;
    const std::optional<Image> image = LoadImageFile(png.string(), error);
    EXPECT_TRUE(image) << error;
    int red = 0;
    for (int y = 0; image && y < 14; ++y) {
      for (int x = 0; x < image->width; ++x) {
        const glm::ivec4 c(image->Pixel(x, y));
        red += c.r > 90 && c.r < 200 && c.g < 70 && c.b < 70 ? 1 : 0;
      }
    }
    return std::make_pair(red, run.output);
  };
  const auto [freeRed, freeOutput] = stripPixels("free");
  EXPECT_LT(freeRed, 100) << freeOutput;
  PrefsStore holder = PrefsStore::Open(prefs);
  ASSERT_TRUE(holder.persistent());
  const auto [heldRed, heldOutput] = stripPixels("held");
  EXPECT_GT(heldRed, 540 * 14 / 2) << heldOutput;
  EXPECT_NE(heldOutput.find("in use by another running copy of the game"), std::string::npos) << heldOutput;
}

TEST(ScreenshotCommand, AFileThatCannotBeWrittenFails) {
  if (!HasDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
  const fs::path folder = Scratch("unwritable");
  const GameRun run = RunGame("--scene 0 --screenshot \"" + (folder / "missing" / "x.png").string() +
                                  "\" --at 0 --prefs \"" + (folder / "prefs.sqlite").string() + "\"",
                              folder);
  EXPECT_EQ(run.status, 1) << run.output;
}

TEST(ScreenshotCommand, RejectsAWindowSizeThatIsNotWxH) {
  const fs::path folder = Scratch("options");
  EXPECT_NE(RunGame("--window 12x --headless --frames 1", folder).status, 0);
  EXPECT_NE(RunGame("--window 540x960 --screenshot a.png --headless", folder).status, 0)
      << "a screenshot needs the window";
}

}  // namespace
}  // namespace tr
