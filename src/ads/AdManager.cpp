#include "ads/AdManager.h"

#include "platform/ads/AdConfig.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/PlacementNetwork.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefsStore.h"
#include "progress/SavedProgress.h"

namespace tr {

SingleInstance<AdManager> AdManager::instance;

void AdManager::Describe(TypeBuilder<AdManager>& t) {
  t.Field("_admobInterstitialId", &AdManager::_admobInterstitialId)
      .Field("BannerID_IOS", &AdManager::BannerID_IOS)
      .Field("_placementAdsId", &AdManager::_placementAdsId)
      .Operation("ShowBanner", &AdManager::ShowBanner)
      .Operation("HideBanner", &AdManager::HideBanner)
      .Operation("ShowInterstitial", &AdManager::ShowInterstitial);
}

void AdManager::OnCreate() {
  if (!instance.Claim(*this)) {
    // A second controller comes with the menu scene loaded again: the player has left the match, and no
    // full-screen ad of it may stay over the menu.
    instance->CloseFullScreenAds();
    world().Destroy(object());
    return;
  }
  world().KeepAcrossSceneLoads(object());
  // The ad units are account data: they come from the configuration, not from code.
  if (const AdConfig* config = world().service<AdConfig>()) {
    bannerUnit_ = config->adManager.bannerId;
    interstitialUnit_ = config->adManager.interstitialId;
    if (_placementAdsId.empty()) _placementAdsId = config->placementGameId;
  }
  // A loaded banner may show itself (the ad client decides): with "noAds" none is fetched at all.
  if (!AdsSwitchedOff()) RequestBanner();
}

void AdManager::OnFirstFrame() {
  RequestInterstitial();
  if (PlacementNetwork* placement = world().service<PlacementNetwork>(); placement && !placement->IsInitialized()) {
    placement->Initialize(_placementAdsId, false);
  }
}

void AdManager::RequestBanner() {
  AdClient* ads = world().service<AdClient>();
  if (!ads) return;
  bannerView = ads->CreateBanner(bannerUnit_, BannerSize::Standard(), BannerPosition::Bottom);
  if (bannerView) bannerView->Load(AdRequest::Builder().AddTestDevice("").Build());
}

void AdManager::RequestInterstitial() {
  AdClient* ads = world().service<AdClient>();
  if (!ads) return;
  if (interstitial) interstitial->Destroy();
  interstitial = ads->CreateInterstitial(interstitialUnit_);
  if (interstitial) interstitial->Load(AdRequest{});
}

void AdManager::ShowBanner() {
  // "noAds" means no ad of any kind: a banner already up goes away.
  if (AdsSwitchedOff()) {
    HideBanner();
    return;
  }
  if (!bannerView) RequestBanner();  // "noAds" was set when this controller started and is no more
  if (bannerView) bannerView->Show();
}

void AdManager::HideBanner() {
  if (bannerView) bannerView->Hide();
}

void AdManager::ShowInterstitial() {
  if (AdsSwitchedOff()) return;
  if (interstitial && interstitial->IsLoaded()) {
    interstitial->Show();
  } else {
    RequestInterstitial();
  }
}

bool AdManager::AdsSwitchedOff() { return Prefs(world()).GetInt(keys::kNoAds, 0) != 0; }

void AdManager::CloseFullScreenAds() {
  if (AdClient* ads = world().service<AdClient>()) ads->CloseFullScreenAds();
}

namespace {

bool ReadSwitch(World& world, std::string_view key) { return Prefs(world).GetText(key) == "true"; }

void WriteSwitch(World& world, std::string_view key, bool on) {
  PrefsStore& prefs = Prefs(world);
  prefs.SetText(key, on ? "true" : "false");
  prefs.Save();
}

}  // namespace

bool AdsData::AdmobIsEnable(World& world) { return ReadSwitch(world, keys::kAdmobIsEnable); }
void AdsData::SetAdmobIsEnable(World& world, bool on) { WriteSwitch(world, keys::kAdmobIsEnable, on); }
bool AdsData::FacebookIsEnable(World& world) { return ReadSwitch(world, keys::kFacebookIsEnable); }
void AdsData::SetFacebookIsEnable(World& world, bool on) { WriteSwitch(world, keys::kFacebookIsEnable, on); }
bool AdsData::IAPIsEnable(World& world) { return ReadSwitch(world, keys::kIapIsEnable); }
void AdsData::SetIAPIsEnable(World& world, bool on) { WriteSwitch(world, keys::kIapIsEnable, on); }
bool AdsData::PlacementAdsIsEnable(World& world) { return ReadSwitch(world, keys::kPlacementAdsIsEnable); }
void AdsData::SetPlacementAdsIsEnable(World& world, bool on) { WriteSwitch(world, keys::kPlacementAdsIsEnable, on); }

}  // namespace tr
