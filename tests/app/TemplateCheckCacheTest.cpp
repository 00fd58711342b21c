// The record of checked templates through the built game: a changed template is checked again and its
// mistake reported as before; a damaged record is only a reason to check again. And where the record lives.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <string>

#include "TumblerunProcess.h"
#include "app/BuildId.h"
#include "app/TemplateCheckCache.h"

namespace tr {
namespace {

namespace fs = std::filesystem;
using testing::ProcessResult;
using testing::ReadText;
using testing::RunTumblerun;
using testing::ScratchFolder;
using testing::WriteText;

// A template race 1 only spawns when the race starts: nothing but the check at load reads it first.
constexpr const char* kVariant = "templates/runners/enemy_steady.json";
constexpr const char* kMistake =
    "templates/runners/enemy_steady.json: object \"Enemy\": field "
    "\"CharacterController.maxSpeeed\": unknown field";

class TemplateCheckCacheTest : public ::testing::Test {
 protected:
  TemplateCheckCacheTest() { fs::copy(TR_ASSETS_DIR, dir / "assets", fs::copy_options::recursive); }

  ProcessResult LoadRace() {
    return RunTumblerun({"--headless", "--frames", "1", "--scene", "1", "--assets", "assets", "--prefs",
                         "prefs.sqlite3", "--cache-dir", "cache"},
                        dir.path());
  }
  fs::path record() const { return dir / "cache" / "checked-templates"; }
  void BreakVariant() {
    std::string text = ReadText(dir / "assets" / kVariant);
    const std::size_t at = text.find("maxSpeed");
    ASSERT_NE(at, std::string::npos) << text;
    WriteText(dir / "assets" / kVariant, text.replace(at, 8, "maxSpeeed"));
  }

  ScratchFolder dir;
};

TEST_F(TemplateCheckCacheTest, AChangedTemplateIsCheckedAgainAndItsMistakeReported) {
  const ProcessResult cold = LoadRace();
  ASSERT_EQ(cold.exitCode, 0) << cold.err;
  ASSERT_NE(ReadText(record()).find(kVariant), std::string::npos) << "checked clean and kept";
  const ProcessResult warm = LoadRace();
  EXPECT_EQ(warm.exitCode, 0) << warm.err;

  BreakVariant();
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "first start on the changed assets" : "and every start after it");
    const ProcessResult broken = LoadRace();
    EXPECT_EQ(broken.exitCode, 2);
    EXPECT_NE(broken.err.find(kMistake), std::string::npos) << broken.err;
  }
  EXPECT_EQ(ReadText(record()).find(kVariant), std::string::npos) << "a template with a mistake is never kept";
}

TEST_F(TemplateCheckCacheTest, ADamagedRecordIsIgnoredAndWrittenAfresh) {
  ASSERT_EQ(LoadRace().exitCode, 0);
  const std::string good = ReadText(record());
  BreakVariant();
  // Whatever the file holds, the broken variant is found; even the record of the clean assets, whose every
  // line but the content's identity still holds, does not vouch for it.
  const std::map<std::string, std::string> contents{
      {"the record of the assets before the change", good},
      {"garbage", "\x01\x02 not a record\n"},
      {"empty", ""},
      {"cut short", good.substr(0, good.size() / 3)},
  };
  for (const auto& [what, text] : contents) {
    SCOPED_TRACE(what);
    WriteText(record(), text);
    const ProcessResult broken = LoadRace();
    EXPECT_EQ(broken.exitCode, 2);
    EXPECT_NE(broken.err.find(kMistake), std::string::npos) << broken.err;
  }
  // A folder in the record's place: nothing can be kept, the game still starts.
  WriteText(dir / "assets" / kVariant, ReadText(TR_ASSETS_DIR "/templates/runners/enemy_steady.json"));
  fs::remove(record());
  fs::create_directories(record());
  const ProcessResult blocked = LoadRace();
  EXPECT_EQ(blocked.exitCode, 0) << blocked.err;
  EXPECT_EQ(blocked.err, "");
}

TEST(TemplateCheckCacheFolder, ComesFromTheOptionThenTheCacheHomeThenHome) {
  const struct {
    const char* what;
    bool noCache;
    const char* cacheDir;
    std::map<std::string, std::string> environment;
    const char* expected;
  } cases[] = {
      {"--no-cache wins", true, "given", {{"XDG_CACHE_HOME", "/xdg"}, {"HOME", "/home/u"}}, ""},
      {"--cache-dir", false, "given", {{"XDG_CACHE_HOME", "/xdg"}, {"HOME", "/home/u"}}, "given"},
      {"XDG_CACHE_HOME", false, nullptr, {{"XDG_CACHE_HOME", "/xdg"}, {"HOME", "/home/u"}}, "/xdg/tumblerun"},
      {"a relative XDG_CACHE_HOME is ignored",
       false,
       nullptr,
       {{"XDG_CACHE_HOME", "xdg"}, {"HOME", "/home/u"}},
       "/home/u/.cache/tumblerun"},
      {"empty values count as unset",
       false,
       "",
       {{"XDG_CACHE_HOME", ""}, {"HOME", "/home/u"}},
       "/home/u/.cache/tumblerun"},
      {"nothing known", false, nullptr, {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Options options;
    options.noCache = c.noCache;
    if (c.cacheDir) options.cacheDir = c.cacheDir;
    const auto environment = [&c](const std::string& name) -> std::optional<std::string> {
      const auto it = c.environment.find(name);
      if (it == c.environment.end()) return std::nullopt;
      return it->second;
    };
    EXPECT_EQ(ResolveCacheFolder(options, environment), fs::path(c.expected));
  }
}

TEST(TemplateCheckCacheFolder, ContentIdentityFollowsTheAssets) {
  ScratchFolder dir;
  fs::create_directories(dir / "a" / "templates");
  WriteText(dir / "a" / "templates" / "t.json", "{}");
  for (const fs::path& cache : {fs::path(), dir / "cache"}) {
    SCOPED_TRACE(cache.empty() ? "no cache folder" : "a cache folder");
    WriteText(dir / "a" / "templates" / "t.json", "{}");
    const std::string before = ContentIdentity(dir / "a", cache);
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(ContentIdentity(dir / "a", cache), before);
    WriteText(dir / "a" / "templates" / "t.json", "[]");  // the same size
    EXPECT_NE(ContentIdentity(dir / "a", cache), before);
    EXPECT_EQ(ContentIdentity(dir / "missing", cache), "");
  }
}

// The noted digest stands for the assets only while their stamp holds: a file written since, or a damaged
// note, means reading every byte again.
TEST(TemplateCheckCacheFolder, TheNotedDigestHoldsOnlyWhileTheStampDoes) {
  ScratchFolder dir;
  fs::create_directories(dir / "a");
  WriteText(dir / "a" / "t.json", "{}");
  constexpr std::int64_t kLater = std::numeric_limits<std::int64_t>::max();  // every file counts as settled
  const std::string digest = AssetsDigest(dir / "a");
  EXPECT_EQ(AssetsDigestThroughStamp(dir / "a", dir / "cache", kLater), digest);
  const std::string note = ReadText(dir / "cache" / "assets-digest");
  ASSERT_NE(note.find(digest), std::string::npos) << note;

  // A note whose digest was changed is not taken: its checksum no longer holds.
  std::string forged = note;
  forged.replace(forged.find(digest), digest.size(), "fnv1a64:0000000000000000");
  WriteText(dir / "cache" / "assets-digest", forged);
  EXPECT_EQ(AssetsDigestThroughStamp(dir / "a", dir / "cache", kLater), digest);

  for (const char* damaged : {"", "stat:0\n", "\n\n\n", "garbage without lines"}) {
    WriteText(dir / "cache" / "assets-digest", damaged);
    EXPECT_EQ(AssetsDigestThroughStamp(dir / "a", dir / "cache", kLater), digest) << damaged;
  }
  WriteText(dir / "a" / "t.json", "[]");
  EXPECT_EQ(AssetsDigestThroughStamp(dir / "a", dir / "cache", kLater), AssetsDigest(dir / "a"));
  EXPECT_NE(AssetsDigest(dir / "a"), digest);
  EXPECT_EQ(AssetsStamp(dir / "a", 0), "") << "a file changed after the settling time has no stamp";
}

}  // namespace
}  // namespace tr
