/*
 * Turns the ads configuration text into an AdConfig, or into one error string. LoadAdConfig reads
 * the file and hands its text to ParseAdConfig, which parses the JSON and lets ReadConfig walk it
 * block by block. The nested readers all write to the same error string, and ParseAdConfig looks
 * at it once at the end. NetworkSettings is used later, to derive the simulated network's settings
 * for a headless or windowed run.
 */
#include "platform/ads/AdConfig.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "platform/data/JsonFieldReader.h"

namespace tr {
namespace {

using Json = nlohmann::json;

constexpr double kMaxSeconds = 3600.0;  // beyond this a delay or length is a typo, not a tuning

// Without withRewardedVideo the rewardedVideoId field is not read: out keeps it empty, and a file
// that gives it there meets RejectUnknownFields.
void ReadUnits(JsonFieldReader& root, std::string_view key, bool withRewardedVideo, AdUnitIds& out,
               std::string& error) {
  const Json* units = root.Object(key, true);
  if (units == nullptr) return;
  JsonFieldReader in(*units, root.File(), root.Child(key), error);
  in.Id("bannerId", out.bannerId);
  in.Id("interstitialId", out.interstitialId);
  if (withRewardedVideo) in.Id("rewardedVideoId", out.rewardedVideoId);
  in.RejectUnknownFields();
}

void ReadSimulation(JsonFieldReader& root, AdConfig& config, std::string& error) {
  const Json* simulation = root.Object("simulation");  // every tunable has its default in SimulatedAdSettings
  if (simulation == nullptr) return;
  JsonFieldReader in(*simulation, root.File(), root.Child("simulation"), error);
  SimulatedAdSettings& settings = config.simulation;
  in.Number("loadDelaySeconds", settings.loadDelaySeconds, 0.0f, static_cast<float>(kMaxSeconds));
  in.Number("fillRate", settings.fillRate, 0.0f, 1.0f);
  in.Unsigned("seed", settings.seed);
  in.Number("rewardedVideoSeconds", settings.rewardedVideoSeconds, 0.0f, static_cast<float>(kMaxSeconds));
  // Sits in the same JSON block but is stored outside settings, because it applies to headless
  // runs only; NetworkSettings copies it in.
  in.Number("headlessAutoCloseSeconds", config.headlessAutoCloseSeconds, 0.0f, static_cast<float>(kMaxSeconds));
  in.Boolean("bannerVisibleOnLoad", settings.bannerVisibleOnLoad);
  if (const Json* reward = in.Object("reward")) {
    JsonFieldReader r(*reward, in.File(), in.Child("reward"), error);
    r.Id("type", settings.reward.type);
    r.Number("amount", settings.reward.amount, 0.0, 1e9, true);
    r.RejectUnknownFields();
  }
  in.RejectUnknownFields();
}

void ReadConfig(const Json& json, const std::string& file, AdConfig& config, std::string& error) {
  JsonFieldReader root(json, file, "", error);
  root.Id("appId", config.appId);
  ReadUnits(root, "servicesManager", true, config.servicesManager, error);
  ReadUnits(root, "sampleAdUnits", true, config.sampleAdUnits, error);
  ReadUnits(root, "adManager", false, config.adManager, error);
  if (const Json* placement = root.Object("placement", true)) {
    JsonFieldReader in(*placement, file, root.Child("placement"), error);
    in.Id("gameId", config.placementGameId);
    in.RejectUnknownFields();
  }
  ReadSimulation(root, config, error);
  root.RejectUnknownFields();
}

}  // namespace

// Works on a copy, so the parsed config stays as read and can serve both modes. A window gets -1
// in place of a delay, since it waits for the close button.
SimulatedAdSettings AdConfig::NetworkSettings(bool headless) const {
  SimulatedAdSettings settings = simulation;
  settings.autoCloseSeconds = headless ? headlessAutoCloseSeconds : -1.0f;
  return settings;
}

AdConfigResult ParseAdConfig(std::string_view text, std::string_view fileName) {
  const std::string file(fileName);
  std::string error;
  const Json root = ParseJsonText(std::string(text), file, error);
  // Text that is not JSON has no fields to check, so the parser's message is returned alone.
  if (root.is_discarded()) return AdConfigResult{std::nullopt, std::move(error)};
  AdConfig config;
  ReadConfig(root, file, config, error);
  // A message from any block rejects the whole file, so callers never receive a partly filled
  // config.
  if (!error.empty()) return AdConfigResult{std::nullopt, std::move(error)};
  return AdConfigResult{std::move(config), {}};
}

AdConfigResult LoadAdConfig(const std::filesystem::path& file, std::string_view shownAs) {
  const std::string name = shownAs.empty() ? file.generic_string() : std::string(shownAs);
  std::string text;
  std::string error;
  // The reader's own message is replaced by one that starts with the shown name, as the field
  // errors do.
  if (!ReadTextFile(file.generic_string(), text, error)) {
    return AdConfigResult{std::nullopt, name + ": cannot be read; check that the file exists"};
  }
  return ParseAdConfig(text, name);
}

}  // namespace tr
