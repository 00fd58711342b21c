// The ads configuration file: app id, ad-unit ids (with the sample ids used in test mode), the placement game id
// and the simulated network's tunables. Parsing only; it initialises nothing.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ads/SimulatedAdSettings.h"

namespace tr {

struct AdUnitIds {
  std::string bannerId;         // banner ad unit
  std::string interstitialId;   // interstitial ad unit
  std::string rewardedVideoId;  // rewarded video ad unit; empty for a user that has none
};

struct AdConfig {
  std::string appId;                      // ad service app id, passed to every initialisation
  AdUnitIds servicesManager;              // ad units of the ad services manager
  AdUnitIds sampleAdUnits;                // the service's sample units, used in their place in test mode
  AdUnitIds adManager;                    // banner and interstitial units of the banner/interstitial controller
  std::string placementGameId;            // game id of the placement network
  SimulatedAdSettings simulation;         // the simulated network; autoCloseSeconds is set by NetworkSettings
  float headlessAutoCloseSeconds = 0.0f;  // headless runs close full-screen ads this long after they may, s

  // The simulated network's settings: headless runs close full-screen ads by themselves, a window waits for
  // its close button.
  SimulatedAdSettings NetworkSettings(bool headless) const;
};

struct AdConfigResult {
  std::optional<AdConfig> config;  // set when the file was valid
  std::string error;               // otherwise one line: <file>: field "<path>": what is wrong

  explicit operator bool() const { return config.has_value(); }
};

// Reads and checks an ads config file, named `shownAs` in messages (its asset path; the file's path when
// empty). Never throws; every problem comes back in the result's error.
AdConfigResult LoadAdConfig(const std::filesystem::path& file, std::string_view shownAs = {});

// Checks config text; fileName only names the source in error messages.
AdConfigResult ParseAdConfig(std::string_view text, std::string_view fileName);

}  // namespace tr
