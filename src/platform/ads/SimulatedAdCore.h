// The state and rules of the simulated ad network: every ad by id, the game clock, the fill rolls, the full-screen
// ads on screen and the reward listeners. Internal to the ads library: game code uses SimulatedAdNetwork.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdFormat.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/BannerPosition.h"
#include "platform/ads/BannerSize.h"
#include "platform/ads/RewardedVideo.h"
#include "platform/ads/SimulatedAdSettings.h"
#include "platform/ads/SimulatedAdViews.h"

namespace tr {

// Ads are addressed by id, so the handles given to the game stay valid after Destroy: an unknown id does nothing.
// Handlers run from Update and CloseTopFullScreenAd and may call back into the core.
class SimulatedAdCore {
 public:
  SimulatedAdCore(const SimulatedAdSettings& settings, std::ostream& log);

  void Initialize(std::string_view appId);
  std::uint64_t CreateAd(AdFormat format, std::string_view adUnitId, BannerSize size, BannerPosition position);
  // adUnitId, when given, replaces the ad's unit (the rewarded video names its unit at each load).
  void Load(std::uint64_t ad, const AdRequest& request, std::optional<std::string_view> adUnitId);
  bool IsLoaded(std::uint64_t ad) const;
  void Show(std::uint64_t ad);
  void Hide(std::uint64_t ad);
  void Destroy(std::uint64_t ad);

  Subscription SubscribeReward(RewardedVideo::RewardHandler handler);
  // The object passed as sender to reward handlers.
  void SetRewardSender(std::shared_ptr<RewardedVideo> sender);
  const std::shared_ptr<RewardedVideo>& rewardSender() const { return rewardSender_; }

  void Update(float dt);
  bool CloseTopFullScreenAd();

  const SimulatedAdSettings& settings() const { return settings_; }
  double now() const { return now_; }
  bool IsInitialized() const { return initializeCount_ > 0; }
  const std::string& appId() const { return appId_; }
  int initializeCount() const { return initializeCount_; }
  int ShowCount(AdFormat format) const;

  std::vector<AdInfo> Ads() const;
  std::vector<BannerView> VisibleBanners() const;
  std::vector<FullScreenAdView> FullScreenAds() const;

 private:
  struct Ad {
    AdFormat format = AdFormat::Banner;
    std::string adUnitId;
    AdLoadState state = AdLoadState::NotLoaded;
    double readyAt = 0.0;  // clock time the pending load resolves, s
    bool fills = false;    // the pending load's roll: gets an ad
    std::vector<std::string> testDevices;
    BannerSize size{};
    BannerPosition position = BannerPosition::Bottom;
    bool wantVisible = false;  // banners: shown (on screen whenever loaded)
  };
  struct Display {
    std::uint64_t showId = 0;
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    double shownAt = 0.0;   // clock time, s
    double rewardAt = 0.0;  // rewarded video: clock time its reward is earned, s
    bool rewardEarned = false;
    std::optional<double> closeAt;  // clock time a simulated viewer closes it, s
  };

  Ad* Find(std::uint64_t ad);
  const Ad* Find(std::uint64_t ad) const;
  Display* FindDisplay(std::uint64_t showId);
  bool RollFill();
  void ResolveDueLoads();
  void AdvanceDisplays();
  void EarnReward(std::uint64_t showId);
  void RaiseReward();
  void LogShow(AdFormat format, const Ad& ad);

  SimulatedAdSettings settings_;
  std::ostream* log_;
  std::mt19937_64 rng_;
  double now_ = 0.0;  // game time since the network was made, s
  std::string appId_;
  int initializeCount_ = 0;
  std::array<int, 3> showCounts_{};  // by AdFormat
  std::uint64_t nextAdId_ = 1;
  std::uint64_t nextShowId_ = 1;
  std::map<std::uint64_t, Ad> ads_;  // ordered by id, so every walk is in creation order
  std::vector<Display> displays_;    // in show order: the last one is on top
  Notification<RewardedVideo&, const AdReward&> rewarded_;
  std::shared_ptr<RewardedVideo> rewardSender_;
};

}  // namespace tr
