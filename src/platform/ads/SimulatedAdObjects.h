// The handles the simulated network gives out for its banners, interstitials and rewarded video. Each holds an ad
// id and a weak link to the network's core: after Destroy, or once the network is gone, every call does nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/ads/BannerAd.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardedVideo.h"

namespace tr {

class SimulatedAdCore;

class SimulatedBanner final : public BannerAd {
 public:
  SimulatedBanner(std::weak_ptr<SimulatedAdCore> core, std::uint64_t id);
  void Load(const AdRequest& request) override;
  void Show() override;
  void Hide() override;
  void Destroy() override;
  std::uint64_t Id() const { return id_; }

 private:
  std::weak_ptr<SimulatedAdCore> core_;
  std::uint64_t id_;
};

class SimulatedInterstitial final : public InterstitialAd {
 public:
  SimulatedInterstitial(std::weak_ptr<SimulatedAdCore> core, std::uint64_t id);
  void Load(const AdRequest& request) override;
  bool IsLoaded() const override;
  void Show() override;
  void Destroy() override;
  std::uint64_t Id() const { return id_; }

 private:
  std::weak_ptr<SimulatedAdCore> core_;
  std::uint64_t id_;
};

class SimulatedRewardedVideo final : public RewardedVideo {
 public:
  SimulatedRewardedVideo(std::weak_ptr<SimulatedAdCore> core, std::uint64_t id);
  Subscription SubscribeReward(RewardHandler handler) override;
  void Load(const AdRequest& request, std::string_view adUnitId) override;
  bool IsLoaded() const override;
  void Show() override;
  std::uint64_t Id() const { return id_; }

 private:
  std::weak_ptr<SimulatedAdCore> core_;
  std::uint64_t id_;
};

}  // namespace tr
