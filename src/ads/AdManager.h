// AdManager: the second ad controller — one bottom banner and one interstitial for the whole run. The
// first one created survives scene loads; later ones remove themselves. It also initialises the placement
// network once. AdsData: four saved on/off switches, stored as "true"/"false" texts.
#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdClient.h"
#include "platform/core/SingleInstance.h"
#include "platform/data/ComponentRegistry.h"

namespace tr {

class AdManager : public Component {
 public:
  static SingleInstance<AdManager> instance;

  std::string _admobInterstitialId;  // not read
  std::string BannerID_IOS;          // not read
  std::shared_ptr<InterstitialAd> interstitial;
  std::string _placementAdsId;  // the placement network's game id (default from config/ads.json)
  std::shared_ptr<BannerAd> bannerView;

  static void Describe(TypeBuilder<AdManager>& t);

  void ShowBanner();
  void HideBanner();
  void ShowInterstitial();

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  void RequestBanner();
  void RequestInterstitial();
  bool AdsSwitchedOff();
  void CloseFullScreenAds();
  std::string bannerUnit_;
  std::string interstitialUnit_;
};

class AdsData : public Component {
 public:
  static bool AdmobIsEnable(World& world);
  static void SetAdmobIsEnable(World& world, bool on);
  static bool FacebookIsEnable(World& world);
  static void SetFacebookIsEnable(World& world, bool on);
  static bool IAPIsEnable(World& world);
  static void SetIAPIsEnable(World& world, bool on);
  static bool PlacementAdsIsEnable(World& world);
  static void SetPlacementAdsIsEnable(World& world, bool on);
};

}  // namespace tr
