// What the game asks of an ad service: initialise it, create banners and interstitials, reach its one rewarded
// video. The desktop build plugs in SimulatedAdNetwork; a phone build wraps the vendor SDK behind the same calls.
#pragma once

#include <memory>
#include <string_view>

#include "platform/ads/BannerAd.h"
#include "platform/ads/BannerPosition.h"
#include "platform/ads/BannerSize.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardedVideo.h"

namespace tr {

// All calls are made on the game's main thread. Ads may be created and loaded before Initialize or without it.
class AdClient {
 public:
  AdClient() = default;
  AdClient(const AdClient&) = delete;
  AdClient& operator=(const AdClient&) = delete;
  virtual ~AdClient() = default;

  // Starts the ad service for an app. No result and no waiting; calling it again is allowed.
  virtual void Initialize(std::string_view appId) = 0;
  // A new, empty banner for an ad unit. Never null.
  virtual std::shared_ptr<BannerAd> CreateBanner(std::string_view adUnitId, BannerSize size,
                                                 BannerPosition position) = 0;
  // A new, not yet loaded interstitial for an ad unit. Never null.
  virtual std::shared_ptr<InterstitialAd> CreateInterstitial(std::string_view adUnitId) = 0;
  // The client's single rewarded video: every call returns the same object. Never null.
  virtual std::shared_ptr<RewardedVideo> RewardedVideoInstance() = 0;
  // Takes every full-screen ad off the screen (as its close button would), when the game leaves the
  // screen it was shown over. A rewarded video closed early earns nothing. Nothing on screen: no effect.
  virtual void CloseFullScreenAds() = 0;
};

}  // namespace tr
