// The two ad controllers of the menu: the services manager that every level initialises and asks for an
// interstitial at each match end, and the banner / interstitial controller that survives scene loads.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/ServicesManager.h"
#include "platform/ads/PlacementNetwork.h"
#include "ui/WholeGameFixture.h"

namespace tr {
namespace {

// Ad units of config/ads.json.
const std::string kBanner = "test-bottom-banner-unit";
const std::string kMatchEnd = "test-match-end-interstitial-unit";

class AdControllers : public WholeGameFixture {
 protected:
  void OpenMenu() {
    LoadScene(0);
    Frames(2);
  }
  // From a race that has just loaded: the enemies cross the line, the player is left on the track; then
  // the results, and the Next button.
  void PlayOneRace() {
    ASSERT_TRUE(RunUntil([&] { return match() && match()->gameState == GameState::Gameplay; }, 5.0f));
    std::vector<SceneObject*> runners;
    for (const Ref<SceneObject>& r : match()->players) runners.push_back(r.get());
    for (std::size_t i = 1; i < runners.size(); ++i) match()->PlayerArrived(*runners[i]);
    ASSERT_TRUE(RunUntil([&] { return match()->resultsShown(); }, 3.0f));
    Frames(2);
  }
  // The next match may be the same race scene again: wait for a new match controller.
  void Next() {
    const GameManager* finished = match();
    ASSERT_TRUE(Press("Next Button"));
    ASSERT_TRUE(RunUntil([&] { return match() && match() != finished; }, 2.0f));
  }
  int Shows() { return Ads()->ShowCount(AdFormat::Interstitial); }
};

TEST_F(AdControllers, LoadingTheMenuTwiceLeavesOneControllerOneBannerOneInterstitial) {
  OpenMenu();
  AdManager* first = AdManager::instance.get();
  ASSERT_NE(first, nullptr);
  LoadScene(0);
  Frames(2);
  std::vector<AdManager*> controllers;
  world().FindComponentsOfType(controllers);
  ASSERT_EQ(controllers.size(), 1u);
  EXPECT_EQ(controllers[0], first);
  EXPECT_EQ(AdManager::instance.get(), first);
  EXPECT_EQ(AdsOfUnit(kBanner).size(), 1u);
  EXPECT_EQ(AdsOfUnit(kMatchEnd).size(), 1u);
  ASSERT_NE(world().service<PlacementNetwork>(), nullptr);
  EXPECT_TRUE(world().service<PlacementNetwork>()->IsInitialized());
}

TEST_F(AdControllers, StartShowsTheBottomBanner) {
  OpenMenu();
  ASSERT_TRUE(Press("Start Button"));
  ASSERT_TRUE(RunUntil([&] { return !Ads()->VisibleBanners().empty(); }, 3.0f)) << "shown once its ad arrives";
  const std::vector<BannerView> banners = Ads()->VisibleBanners();
  ASSERT_EQ(banners.size(), 1u);
  EXPECT_EQ(banners[0].adUnitId, kBanner);
  EXPECT_EQ(banners[0].position, BannerPosition::Bottom);
  EXPECT_GE(world().currentScene(), 1) << "the banner stays through the scene load into a race";
}

TEST_F(AdControllers, AnInterstitialAskedForBeforeItLoadedIsReplacedAndNothingShows) {
  OpenMenu();
  AdManager& ads = *AdManager::instance;
  ads.ShowInterstitial();  // loaded already? The simulated load takes longer than two frames.
  const std::shared_ptr<InterstitialAd> pending = ads.interstitial;
  EXPECT_EQ(Shows(), 0);
  ads.ShowInterstitial();
  EXPECT_EQ(Shows(), 0);
  EXPECT_NE(ads.interstitial, pending);
  EXPECT_EQ(AdsOfUnit(kMatchEnd).size(), 1u) << "the pending one was destroyed";
}

// "noAds" means no ad of any kind: no banner when the game starts, no interstitial of either controller.
TEST_F(AdControllers, NoAdsShowsNoBannerAndNoInterstitial) {
  prefs().SetInt("noAds", 1);
  OpenMenu();
  ASSERT_TRUE(Press("Start Button"));
  ASSERT_TRUE(WaitForSceneChange());
  Simulate(3.0f);  // twice the simulated load time
  EXPECT_TRUE(Ads()->VisibleBanners().empty());
  for (int match = 0; match < 3; ++match) {
    PlayOneRace();
    EXPECT_EQ(Shows(), 0) << "match " << match + 1;
    if (match < 2) Next();
  }
  EXPECT_TRUE(Ads()->VisibleBanners().empty());
  EXPECT_EQ(Ads()->ShowCount(AdFormat::RewardedVideo), 0);
}

// A banner already up goes away when the game is started with "noAds" set since.
TEST_F(AdControllers, NoAdsSetLaterTakesTheBannerDown) {
  OpenMenu();
  ASSERT_TRUE(Press("Start Button"));
  ASSERT_TRUE(RunUntil([&] { return !Ads()->VisibleBanners().empty(); }, 3.0f));
  prefs().SetInt("noAds", 1);
  AdManager::instance->ShowBanner();
  Frames(1);
  EXPECT_TRUE(Ads()->VisibleBanners().empty());
}

// At most one full-screen ad at a match end: the services manager's, and the controller's only when the
// first had none ready.
TEST_F(AdControllers, EveryMatchEndShowsOneFullScreenAdAtMost) {
  OpenMenu();
  ASSERT_TRUE(Press("Start Button"));
  ASSERT_TRUE(WaitForSceneChange());
  for (int match = 0; match < 3; ++match) {
    const int before = Shows();
    ::testing::internal::CaptureStderr();
    PlayOneRace();
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Shows() - before, 1) << "match " << match + 1;
    EXPECT_NE(log.find("Interstitial was loaded succesfully!\n"), std::string::npos) << log;
    if (match < 2) Next();
  }
}

// As a window shows them: full-screen ads stay until closed. Two never stack at a match end, and leaving
// for the menu takes the one up away.
class WindowAds : public AdControllers {
 protected:
  void SetUp() override { UseAssets(TR_ASSETS_DIR, 1, /*headless=*/false); }
};

TEST_F(WindowAds, OneAdAtAMatchEndAndNoneLeftOverTheMenu) {
  OpenMenu();
  ASSERT_TRUE(Press("Start Button"));
  ASSERT_TRUE(WaitForSceneChange());
  for (int match = 0; match < 2; ++match) {
    PlayOneRace();
    EXPECT_EQ(Ads()->FullScreenAds().size(), 1u) << "match " << match + 1;
    if (match == 0) {
      ASSERT_TRUE(Ads()->CloseTopFullScreenAd());
      Next();
    }
  }
  ASSERT_FALSE(Ads()->FullScreenAds().empty());
  ASSERT_TRUE(Press("Menu Button"));
  ASSERT_TRUE(RunUntil([&] { return world().currentScene() == 0; }, 2.0f));
  Frames(1);
  EXPECT_TRUE(Ads()->FullScreenAds().empty()) << "the match's ad closes with it";
}

TEST_F(AdControllers, TestModeUsesTheSampleUnitsFromTheFirstInitialisation) {
  SceneObject* o = SpawnJson({{"name", "Ad Services"},
                              {"components", Json::array({{{"type", "ServicesManager"},
                                                           {"enableTestMode", true},
                                                           {"appID", "my-app"},
                                                           {"interstitialID", "my-interstitial"},
                                                           {"rewardedVideoAdsID", "my-video"}}})}});
  Frames(1);
  ServicesManager& services = *o->GetComponent<ServicesManager>();
  EXPECT_EQ(ServicesManager::instance.get(), &services);
  EXPECT_EQ(Ads()->AppId(), "my-app");
  EXPECT_EQ(services.interstitialID, "sample-interstitial-unit");
  EXPECT_EQ(services.rewardedVideoAdsID, "sample-rewarded-video-unit");
  EXPECT_EQ(AdsOfUnit("sample-interstitial-unit").size(), 1u);
  EXPECT_TRUE(AdsOfUnit("my-interstitial").empty());
  EXPECT_TRUE(services.object().survivesSceneLoad());
}

struct SwitchCase {
  const char* stored;  // nullptr: never written
  bool on;
  // Names the case in the test list by its value, not by its bytes.
  friend void PrintTo(const SwitchCase& c, std::ostream* out) {
    *out << (c.stored ? "stored \"" + std::string(c.stored) + "\"" : std::string("never stored"));
  }
};

class AdSwitches : public WholeGameFixture, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(AdSwitches, OnOnlyForExactlyTrue) {
  if (GetParam().stored) prefs().SetText("IapIsEnable", GetParam().stored);
  EXPECT_EQ(AdsData::IAPIsEnable(world()), GetParam().on);
  AdsData::SetIAPIsEnable(world(), !GetParam().on);
  EXPECT_EQ(prefs().GetText("IapIsEnable"), GetParam().on ? "false" : "true");
  EXPECT_EQ(AdsData::IAPIsEnable(world()), !GetParam().on);
  EXPECT_FALSE(AdsData::AdmobIsEnable(world())) << "each switch has its own key";
}

INSTANTIATE_TEST_SUITE_P(Store, AdSwitches,
                         ::testing::Values(SwitchCase{nullptr, false}, SwitchCase{"true", true},
                                           SwitchCase{"True", false}, SwitchCase{"false", false},
                                           SwitchCase{"true ", false}, SwitchCase{"", false}));

}  // namespace
}  // namespace tr
