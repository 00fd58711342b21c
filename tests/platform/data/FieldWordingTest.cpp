// One wording of data mistakes: a scene field, a sound, the mixer and the ads configuration each read
// their fields through the same readers, so one mistake reads the same wherever it is made.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/ads/AdConfig.h"
#include "platform/audio/MixerLoader.h"
#include "platform/audio/SynthParser.h"
#include "platform/data/FieldReaders.h"

namespace tr {
namespace {

// Fills in by hand the file and field that a scene load would supply, since the reader takes both
// from the context when it words an error.
std::string SceneFieldError(const std::string& valueJson) {
  DataErrors errors;
  ReadContext ctx;
  // The context holds only a pointer, so the error list must outlive the read.
  ctx.errors = &errors;
  ctx.file = "scenes/level.json";
  ctx.field = "Spikes.attackTime";
  float value = 0.0f;
  EXPECT_FALSE(ReadValue(Json::parse(valueJson), value, ctx));
  return errors.ToString();
}

// Expects the parse to fail and hands back only the message, so the table below can compare
// loaders whose error types differ.
std::string SoundError(const std::string& text) {
  AudioError error;
  EXPECT_FALSE(ParseSynth(text, "audio/fx.sfx.json", error));
  return error.message;
}

std::string MixerError(const std::string& text) {
  AudioError error;
  EXPECT_FALSE(ParseMixer(text, "audio/main.mixer.json", error));
  return error.message;
}

// Reads the real configuration instead of a fixture. A file that cannot be opened gives an empty
// string.
std::string ShippedAds() {
  std::ifstream in(std::string(TR_ASSETS_DIR) + "/config/ads.json");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The result converts to false on failure and then carries the error text.
std::string AdsError(const std::string& text) {
  const AdConfigResult result = ParseAdConfig(text, "config/ads.json");
  EXPECT_FALSE(result);
  return result.error;
}

// Changes one field of the valid configuration, so the mistake under test is the only one in the
// text. It goes through a Json object, which holds each key once; the repeated-key case therefore
// has to write its text by hand.
std::string AdsWith(const std::string& field, const std::string& valueJson) {
  Json ads = Json::parse(ShippedAds());
  ads["simulation"][field] = Json::parse(valueJson);
  return ads.dump();
}

TEST(FieldWording, OneMistakeReadsTheSameInEveryLoader) {
  // Must hold first: if the shipped file were already invalid, the ads cases below could report
  // that mistake instead of the planted one.
  ASSERT_TRUE(ParseAdConfig(ShippedAds(), "config/ads.json")) << "the shipped configuration is valid";
  struct Case {
    const char* loader;
    // An owned string, because the helpers return temporaries that would be gone before the loop
    // reads them.
    std::string message;
    const char* expected;
  };
  // The helpers run while this list is being built, so their own EXPECT_FALSE checks fire before
  // any message is compared. Rows for the same mistake differ only in file, field path and the
  // value quoted back.
  const std::vector<Case> cases = {
      {"scene", SceneFieldError(R"("loud")"),
       "scenes/level.json: field \"Spikes.attackTime\": expected a number, got \"loud\""},
      {"sound", SoundError(R"({"volume": "loud", "notes": [{}]})"),
       "audio/fx.sfx.json: field \"volume\": expected a number, got \"loud\""},
      {"mixer", MixerError(R"({"groups": [{"name": "Master", "volumeDb": "loud"}]})"),
       "audio/main.mixer.json: field \"groups[0].volumeDb\": expected a number, got \"loud\""},
      {"ads", AdsError(AdsWith("fillRate", R"("loud")")),
       "config/ads.json: field \"simulation.fillRate\": expected a number, got \"loud\""},
      {"sound, out of range", SoundError(R"({"volume": 3, "notes": [{}]})"),
       "audio/fx.sfx.json: field \"volume\": expected a number from 0 to 1, got 3"},
      {"ads, out of range", AdsError(AdsWith("fillRate", "3")),
       "config/ads.json: field \"simulation.fillRate\": expected a number from 0 to 1, got 3"},
      {"sound, not true or false", SoundError(R"({"loopable": 1, "notes": [{}]})"),
       "audio/fx.sfx.json: field \"loopable\": expected true or false, got 1"},
      {"ads, not true or false", AdsError(AdsWith("bannerVisibleOnLoad", "1")),
       "config/ads.json: field \"simulation.bannerVisibleOnLoad\": expected true or false, got 1"},
      {"sound, a key twice", SoundError(R"({"volume": 0.5, "volume": 1, "notes": [{}]})"),
       "audio/fx.sfx.json: field \"volume\": written twice in one object"},
      {"ads, a key twice", AdsError(R"({"appId": "a", "appId": "b"})"),
       "config/ads.json: field \"appId\": written twice"},
      {"mixer, not JSON", MixerError("{"), "audio/main.mixer.json: not valid JSON (line 1"},
  };
  for (const Case& c : cases) {
    // A substring match, since some expected texts give only the start of the message, such as the
    // JSON syntax error whose ending comes from the parser.
    EXPECT_NE(c.message.find(c.expected), std::string::npos) << c.loader << " said: " << c.message;
  }
}

}  // namespace
}  // namespace tr
