/*
 * Checks how the ad settings are read from JSON, both from the shipped file and from text built in
 * the tests. Loading and parsing give a result that converts to true when it holds a config and
 * otherwise carries an error message. Most tests start from one small valid document and change
 * it, so a failure points at the change. The error tests look at the wording too, since the
 * message has to lead its reader to the file and the field.
 */
#include "platform/ads/AdConfig.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tr {
namespace {

using Json = nlohmann::json;

// The smallest document that these tests expect to be accepted, built anew on each call so a test
// may change its copy. The ids are short and all different, so a value read into the wrong field
// shows up. It has no simulation section, which is optional, and no rewarded video id under
// adManager, where that key is an error.
Json ValidConfig() {
  return Json::parse(R"({
      "appId": "app",
      "servicesManager": {"bannerId": "b", "interstitialId": "i", "rewardedVideoId": "r"},
      "sampleAdUnits": {"bannerId": "sb", "interstitialId": "si", "rewardedVideoId": "sr"},
      "adManager": {"bannerId": "mb", "interstitialId": "mi"},
      "placement": {"gameId": "g"}
    })");
}

TEST(AdConfig, ShippedFileLoadsWithDistinctSampleUnits) {
  const AdConfigResult result = LoadAdConfig(std::string(TR_ASSETS_DIR) + "/config/ads.json");
  // Stops here on failure and prints the reason; the next line dereferences config, which needs a
  // successful result.
  ASSERT_TRUE(result) << result.error;
  const AdConfig& config = *result.config;
  // Test mode swaps these in; the same ids in both places would make it do nothing.
  EXPECT_NE(config.sampleAdUnits.bannerId, config.servicesManager.bannerId);
  EXPECT_NE(config.sampleAdUnits.interstitialId, config.servicesManager.interstitialId);
  EXPECT_NE(config.sampleAdUnits.rewardedVideoId, config.servicesManager.rewardedVideoId);
  EXPECT_FALSE(config.adManager.bannerId.empty());
  EXPECT_FALSE(config.placementGameId.empty());
}

TEST(AdConfig, ReadsEveryFieldAndDefaultsTheSimulation) {
  const AdConfigResult result = ParseAdConfig(ValidConfig().dump(), "ads.json");
  ASSERT_TRUE(result) << result.error;
  const AdConfig& config = *result.config;
  EXPECT_EQ(config.appId, "app");
  EXPECT_EQ(config.servicesManager.rewardedVideoId, "r");
  EXPECT_EQ(config.sampleAdUnits.interstitialId, "si");
  EXPECT_EQ(config.adManager.interstitialId, "mi");
  EXPECT_TRUE(config.adManager.rewardedVideoId.empty());
  EXPECT_EQ(config.placementGameId, "g");

  // Compared with a default-constructed object, not with literals, so the test still holds when a
  // default is changed.
  const SimulatedAdSettings defaults;
  EXPECT_EQ(config.simulation.loadDelaySeconds, defaults.loadDelaySeconds);
  EXPECT_EQ(config.simulation.fillRate, defaults.fillRate);
  EXPECT_EQ(config.simulation.seed, defaults.seed);
  EXPECT_EQ(config.simulation.reward.type, defaults.reward.type);
}

// The file holds one auto-close time, for headless runs. NetworkSettings(true) passes it on, while
// NetworkSettings(false) gives a negative time, which means no closing by itself. The other
// settings are read once and checked on the headless result.
TEST(AdConfig, ReadsTheSimulationAndPicksAutoCloseByMode) {
  Json json = ValidConfig();
  json["simulation"] = Json::parse(R"({
      "loadDelaySeconds": 2.5, "fillRate": 0.25, "seed": 12345678901, "rewardedVideoSeconds": 3,
      "headlessAutoCloseSeconds": 0.5, "bannerVisibleOnLoad": false, "reward": {"type": "gems", "amount": 3}
    })");
  const AdConfigResult result = ParseAdConfig(json.dump(), "ads.json");
  ASSERT_TRUE(result) << result.error;

  const SimulatedAdSettings headless = result.config->NetworkSettings(true);
  // 2.5, 0.25 and 0.5 have exact binary values, so these floats can be compared with EXPECT_EQ.
  EXPECT_EQ(headless.loadDelaySeconds, 2.5f);
  EXPECT_EQ(headless.fillRate, 0.25f);
  // The seed is larger than 4294967295, so a reader that narrowed it to 32 bits would fail here.
  EXPECT_EQ(headless.seed, 12345678901u);
  EXPECT_EQ(headless.rewardedVideoSeconds, 3.0f);
  EXPECT_EQ(headless.autoCloseSeconds, 0.5f);
  EXPECT_FALSE(headless.bannerVisibleOnLoad);
  EXPECT_EQ(headless.reward.type, "gems");
  EXPECT_EQ(headless.reward.amount, 3.0);
  EXPECT_LT(result.config->NetworkSettings(false).autoCloseSeconds, 0.0f) << "a window waits for its close button";
}

TEST(AdConfig, BadDataNamesTheFileAndTheField) {
  struct Case {
    const char* field;  // expected in the message
    std::function<void(Json&)> spoil;
  };
  // Each row breaks the valid document in one way: a key missing, of the wrong type, empty, out of
  // range or unknown. The unknown keys "apId" and "fillrate" matter because a misspelt setting
  // would otherwise be dropped without notice. Nested fields are named by their dotted path, such
  // as simulation.fillRate.
  const Case cases[] = {
      {"", [](Json& j) { j = Json::array(); }},  // about the whole file: no field
      {"appId", [](Json& j) { j.erase("appId"); }},
      {"appId", [](Json& j) { j["appId"] = 7; }},
      {"appId", [](Json& j) { j["appId"] = ""; }},
      {"apId", [](Json& j) { j["apId"] = "typo"; }},
      {"servicesManager", [](Json& j) { j["servicesManager"] = "b"; }},
      {"servicesManager.rewardedVideoId", [](Json& j) { j["servicesManager"].erase("rewardedVideoId"); }},
      {"sampleAdUnits.bannerId", [](Json& j) { j["sampleAdUnits"]["bannerId"] = Json(); }},
      {"adManager.rewardedVideoId", [](Json& j) { j["adManager"]["rewardedVideoId"] = "r"; }},
      {"placement", [](Json& j) { j.erase("placement"); }},
      {"placement.gameId", [](Json& j) { j["placement"]["gameId"] = ""; }},
      {"simulation", [](Json& j) { j["simulation"] = 1; }},
      {"simulation.fillRate", [](Json& j) { j["simulation"]["fillRate"] = 1.5; }},
      {"simulation.fillRate", [](Json& j) { j["simulation"]["fillRate"] = "high"; }},
      {"simulation.loadDelaySeconds", [](Json& j) { j["simulation"]["loadDelaySeconds"] = -1; }},
      {"simulation.seed", [](Json& j) { j["simulation"]["seed"] = -3; }},
      {"simulation.seed", [](Json& j) { j["simulation"]["seed"] = 1.5; }},
      {"simulation.bannerVisibleOnLoad", [](Json& j) { j["simulation"]["bannerVisibleOnLoad"] = "yes"; }},
      {"simulation.fillrate", [](Json& j) { j["simulation"]["fillrate"] = 0.5; }},
      {"simulation.reward.amount",
       [](Json& j) {
         // The reward section may be left out, but once it is there it needs both its fields.
         j["simulation"]["reward"] = {{"type", "coins"}};
       }},
      {"simulation.reward.type",
       [](Json& j) {
         j["simulation"]["reward"] = {{"type", ""}, {"amount", 1}};
       }},
  };
  for (const Case& c : cases) {
    Json json = ValidConfig();
    c.spoil(json);
    const AdConfigResult result = ParseAdConfig(json.dump(), "bad-ads.json");
    SCOPED_TRACE(json.dump());
    ASSERT_FALSE(result);
    // rfind with position 0 can match only at the start, so this tests for a prefix: the message
    // must open with the file name passed in.
    EXPECT_EQ(result.error.rfind("bad-ads.json: ", 0), 0u) << result.error;
    // An empty field marks the row about the whole document, which has its own wording. For the
    // others the quoted name is looked for, for example: field "simulation.fillRate": with its
    // colon.
    const std::string named = c.field[0] == '\0' ? std::string("bad-ads.json: expected an object")
                                                 : std::string("field \"") + c.field + "\": ";
    EXPECT_NE(result.error.find(named), std::string::npos) << result.error;
  }
}

TEST(AdConfig, TextThatIsNotJsonIsAnError) {
  const AdConfigResult result = ParseAdConfig("{\"appId\": ", "ads.json");
  ASSERT_FALSE(result);
  EXPECT_NE(result.error.find("ads.json: not valid JSON (line 1"), std::string::npos) << result.error;
}

TEST(AdConfig, MissingFileIsAnErrorNamingIt) {
  const AdConfigResult result = LoadAdConfig("no-such-dir/ads.json");
  ASSERT_FALSE(result);
  EXPECT_NE(result.error.find("no-such-dir/ads.json"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace tr
