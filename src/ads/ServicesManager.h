// ServicesManager: the game's manager of the main ad service. Initialises it (at its first frame and at
// every level start), keeps one interstitial and the rewarded video loading, and shows them on request.
// It survives scene loads from its first frame on. The placement-network entry points do nothing here.
#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdClient.h"
#include "platform/ads/RewardedVideo.h"
#include "platform/core/SingleInstance.h"
#include "platform/data/ComponentRegistry.h"

namespace tr {

class ServicesManager : public Component {
 public:
  static SingleInstance<ServicesManager> instance;

  int rewardedCoins = 0;        // configured reward; nothing reads it
  bool enableTestMode = false;  // use the service's sample ad units (from config/ads.json)
  std::string appID;
  std::string bannerID;
  std::string bannerPosition = "Bottom";  // not read: banners go to the bottom
  std::string interstitialID;
  std::string rewardedVideoAdsID;
  std::shared_ptr<BannerAd> bannerView;
  std::shared_ptr<InterstitialAd> interstitial;
  std::shared_ptr<RewardedVideo> rewardBasedVideo;
  bool testMode = false;  // placement network settings, not read
  std::string gameID;
  std::string bannerPlacementID;
  std::string videoAdPlacementID;
  std::string rewardedVideoAdPlacementID;
  std::string noAdsID;

  static void Describe(TypeBuilder<ServicesManager>& t);

  void InitializeAdmob();
  void InitializeBannerAdmob();
  void ShowBannerAdmob();
  void DestroyBannerAdmob();
  // True when an interstitial was shown.
  bool ShowInterstitialAdmob();
  void ShowRewardedVideoAdAdmob();
  void HandleRewardBasedVideoRewarded(RewardedVideo& sender, const AdReward& reward);
  void InitializePlacementAds() {}
  void ShowInterstitialPlacementAds() {}
  void ShowRewardedVideoPlacementAds() {}
  void ShowBannerPlacementAds() {}

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  AdClient* client() const;
  bool AdsSwitchedOff() const;
  void RequestBanner();
  void RequestInterstitial();
  void RequestRewardBasedVideo();
  Subscription rewardSubscription_;
};

}  // namespace tr
