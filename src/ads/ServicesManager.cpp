#include "ads/ServicesManager.h"

#include <cstdio>

#include "platform/ads/AdConfig.h"
#include "platform/ads/AdRequest.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefsStore.h"
#include "progress/SavedProgress.h"

namespace tr {

namespace {

// Where the manager says which full-screen ad it shows: the warning stream (tests read it there), except
// in a page, whose warning stream is the browser console's warnings (and a test ad is no warning).
std::FILE* AdNotes() {
#if TR_WEB_PAGE
  return stdout;
#else
  return stderr;
#endif
}

}  // namespace

SingleInstance<ServicesManager> ServicesManager::instance;

void ServicesManager::Describe(TypeBuilder<ServicesManager>& t) {
  t.Field("rewardedCoins", &ServicesManager::rewardedCoins)
      .Field("enableTestMode", &ServicesManager::enableTestMode)
      .Field("appID", &ServicesManager::appID)
      .Field("bannerID", &ServicesManager::bannerID)
      .Field("bannerPosition", &ServicesManager::bannerPosition)
      .Field("interstitialID", &ServicesManager::interstitialID)
      .Field("rewardedVideoAdsID", &ServicesManager::rewardedVideoAdsID)
      .Field("testMode", &ServicesManager::testMode)
      .Field("gameID", &ServicesManager::gameID)
      .Field("bannerPlacementID", &ServicesManager::bannerPlacementID)
      .Field("videoAdPlacementID", &ServicesManager::videoAdPlacementID)
      .Field("rewardedVideoAdPlacementID", &ServicesManager::rewardedVideoAdPlacementID)
      .Field("noAdsID", &ServicesManager::noAdsID);
}

AdClient* ServicesManager::client() const { return world().service<AdClient>(); }

// A player who has "noAds" sees no ad of any kind from this manager, whoever asks for one.
bool ServicesManager::AdsSwitchedOff() const {
  const PrefsStore* prefs = world().service<PrefsStore>();
  return prefs && prefs->GetInt(keys::kNoAds, 0) != 0;
}

void ServicesManager::OnCreate() { instance = this; }

void ServicesManager::OnFirstFrame() {
  world().KeepAcrossSceneLoads(object());
  if (enableTestMode) {
    if (const AdConfig* config = world().service<AdConfig>()) {
      bannerID = config->sampleAdUnits.bannerId;
      interstitialID = config->sampleAdUnits.interstitialId;
      rewardedVideoAdsID = config->sampleAdUnits.rewardedVideoId;
    }
  }
  InitializeAdmob();
}

void ServicesManager::InitializeAdmob() {
  if (AdClient* ads = client()) ads->Initialize(appID);
  RequestInterstitial();
  RequestRewardBasedVideo();
}

void ServicesManager::InitializeBannerAdmob() {
  if (AdClient* ads = client()) ads->Initialize(appID);
  RequestBanner();
}

void ServicesManager::RequestBanner() {
  AdClient* ads = client();
  if (!ads) return;
  bannerView = ads->CreateBanner(bannerID, BannerSize::Standard(), BannerPosition::Bottom);
  if (bannerView) bannerView->Load(AdRequest{});
}

void ServicesManager::RequestInterstitial() {
  AdClient* ads = client();
  if (!ads) return;
  interstitial = ads->CreateInterstitial(interstitialID);
  if (interstitial) interstitial->Load(AdRequest{});
}

void ServicesManager::RequestRewardBasedVideo() {
  AdClient* ads = client();
  if (!ads) return;
  rewardBasedVideo = ads->RewardedVideoInstance();
  if (!rewardBasedVideo) return;
  // One subscription at a time: re-initialising must not stack handlers.
  rewardSubscription_ = rewardBasedVideo->SubscribeReward(
      [this](RewardedVideo& sender, const AdReward& reward) { HandleRewardBasedVideoRewarded(sender, reward); });
  rewardBasedVideo->Load(AdRequest{}, rewardedVideoAdsID);
}

void ServicesManager::ShowBannerAdmob() {
  if (bannerView && !AdsSwitchedOff()) bannerView->Show();
}

void ServicesManager::DestroyBannerAdmob() {
  if (bannerView) bannerView->Destroy();
}

bool ServicesManager::ShowInterstitialAdmob() {
  if (!interstitial || !interstitial->IsLoaded() || AdsSwitchedOff()) return false;
  std::fprintf(AdNotes(), "Interstitial was loaded succesfully!\n");
  interstitial->Show();
  return true;
}

void ServicesManager::ShowRewardedVideoAdAdmob() {
  if (!rewardBasedVideo || !rewardBasedVideo->IsLoaded() || AdsSwitchedOff()) return;
  std::fprintf(AdNotes(), "Rewarded was loaded succesfully!\n");
  rewardBasedVideo->Show();
}

void ServicesManager::HandleRewardBasedVideoRewarded(RewardedVideo& /*sender*/, const AdReward& /*reward*/) {
  // The reward is ignored: nothing is granted or saved.
}

}  // namespace tr
