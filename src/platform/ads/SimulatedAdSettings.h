// Tunables of the simulated ad network: load delay, fill rate and its seed, rewarded video length, auto-close.
// Usually filled from the ads config file (AdConfig::NetworkSettings); the network clamps values out of range.
#pragma once

#include <cstdint>

#include "platform/ads/RewardedVideo.h"

namespace tr {

struct SimulatedAdSettings {
  float loadDelaySeconds = 1.0f;      // game time from Load to its result, s; 0: ready at the next Update
  float fillRate = 1.0f;              // share of loads that get an ad, 0 (none) .. 1 (all)
  std::uint64_t seed = 1;             // seeds the fill rolls: the same seed and calls give the same results
  float rewardedVideoSeconds = 5.0f;  // game time a rewarded video plays before its reward is earned, s
  float autoCloseSeconds = -1.0f;     // a simulated viewer closes a full-screen ad this long after it can be
                                      // closed without loss, s; negative: wait for CloseFullScreenAd (window)
  bool bannerVisibleOnLoad = true;    // a banner appears as soon as its ad arrives, before any Show
  AdReward reward{"coins", 10.0};     // what a completed rewarded video grants
};

}  // namespace tr
