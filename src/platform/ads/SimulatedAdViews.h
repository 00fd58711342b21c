// Plain data the simulated ad network hands out, so a window can draw its ads and tests can read its state.
// Nothing here draws.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdFormat.h"
#include "platform/ads/BannerPosition.h"
#include "platform/ads/BannerSize.h"

namespace tr {

// The text a window writes across every simulated full-screen ad.
inline constexpr std::string_view kTestAdLabel = "Test Ad";

enum class AdLoadState {
  NotLoaded,  // never loaded, or its ad was shown
  Loading,    // waiting for the load delay
  Loaded,     // an ad is ready
  Failed,     // the load got no ad; loading again is allowed
};

// One ad that exists in the network (created and not destroyed).
struct AdInfo {
  std::uint64_t id = 0;  // creation order, from 1
  AdFormat format = AdFormat::Banner;
  std::string adUnitId;
  AdLoadState loadState = AdLoadState::NotLoaded;
  std::vector<std::string> testDevices;              // of the request that started the last load
  BannerSize size{};                                 // banners only
  BannerPosition position = BannerPosition::Bottom;  // banners only
  bool visible = false;                              // banners only: on screen now
};

// A banner on screen.
struct BannerView {
  std::string adUnitId;
  BannerSize size{};
  BannerPosition position = BannerPosition::Bottom;
};

// A full-screen ad on screen, drawn over the game with kTestAdLabel and a close button.
struct FullScreenAdView {
  std::uint64_t showId = 0;  // distinct for every show, from 1
  AdFormat format = AdFormat::Interstitial;
  std::string adUnitId;
  float secondsShown = 0.0f;     // game time on screen so far, s
  float secondsToReward = 0.0f;  // rewarded video: playing time left before the reward, s; otherwise 0
  bool rewardEarned = false;     // rewarded video: the video played to its end
};

}  // namespace tr
