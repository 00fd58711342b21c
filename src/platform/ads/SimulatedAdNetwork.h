// The ad client of the desktop and headless builds: no network, no vendor SDK. Loads finish after a delay in game
// time with a seeded fill rate; shown ads are logged and exposed as plain data for the window to draw.
// Limitations: one process-wide rewarded video, no load/open/close notifications, nothing is drawn here.
#pragma once

#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdClient.h"
#include "platform/ads/SimulatedAdSettings.h"
#include "platform/ads/SimulatedAdViews.h"

namespace tr {

class SimulatedAdCore;

// Runs on the main thread. The frame loop calls Update(dt) once a frame: loads complete, rewarded videos earn
// their reward and simulated viewers close full-screen ads only there (or in CloseTopFullScreenAd), never inside
// a Load or Show. Every show writes one line "ads: <format> shown (unit <id>...)" to the log stream.
class SimulatedAdNetwork final : public AdClient {
 public:
  // log receives one line per show; it must outlive the network.
  explicit SimulatedAdNetwork(const SimulatedAdSettings& settings = {}, std::ostream& log = std::cerr);
  ~SimulatedAdNetwork() override;

  void Initialize(std::string_view appId) override;
  std::shared_ptr<BannerAd> CreateBanner(std::string_view adUnitId, BannerSize size, BannerPosition position) override;
  std::shared_ptr<InterstitialAd> CreateInterstitial(std::string_view adUnitId) override;
  std::shared_ptr<RewardedVideo> RewardedVideoInstance() override;
  void CloseFullScreenAds() override;

  // Advances the network's game clock by dt seconds (negative or NaN: no advance) and resolves what fell due.
  void Update(float dt);
  // The full-screen ad on top, or nullopt when none is on screen.
  std::optional<FullScreenAdView> TopFullScreenAd() const;
  // Every full-screen ad on screen, oldest first (the last one is drawn on top).
  std::vector<FullScreenAdView> FullScreenAds() const;
  // The close button: closes the top full-screen ad. A rewarded video closed before its end earns nothing.
  // Returns false when nothing was on screen.
  bool CloseTopFullScreenAd();
  // Banners on screen now (shown and loaded), in creation order.
  std::vector<BannerView> VisibleBanners() const;

  // Every ad not yet destroyed, the rewarded video included, in creation order.
  std::vector<AdInfo> Ads() const;
  bool IsInitialized() const;
  // The app id of the latest Initialize; empty before the first.
  const std::string& AppId() const;
  int InitializeCount() const;
  // How many shows were logged for a format.
  int ShowCount(AdFormat format) const;
  // Game time since the network was made, s.
  double Now() const;
  // The settings in use, after clamping.
  const SimulatedAdSettings& Settings() const;

 private:
  std::shared_ptr<SimulatedAdCore> core_;  // shared only so the handles can hold it weakly
};

}  // namespace tr
