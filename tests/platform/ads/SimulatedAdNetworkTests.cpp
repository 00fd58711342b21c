/*
 * Drives the simulated ad network by hand, with no window and no real time: the clock moves only
 * when a test calls Update. An ad goes from Load through a wait to ready or failed, and Show then
 * spends a ready full-screen ad and puts it on screen until it is closed. The tests watch this
 * through the handles, the lists of ads on screen, the show counts and the log text. They also
 * cover handles used after Destroy or after the network is gone, and reward handlers that act
 * while a reward is being raised.
 */
#include "platform/ads/SimulatedAdNetwork.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tr {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A network writing its log to a string, with quick ads: 1 s loads, 5 s videos, waiting for the close button.
struct AdTestBed {
  explicit AdTestBed(SimulatedAdSettings settings = Quick()) : network(settings, log) {}

  // The negative auto-close time keeps full-screen ads open until the test closes them; tests of
  // the headless viewer override it.
  static SimulatedAdSettings Quick() {
    SimulatedAdSettings settings;
    settings.loadDelaySeconds = 1.0f;
    settings.rewardedVideoSeconds = 5.0f;
    settings.autoCloseSeconds = -1.0f;
    return settings;
  }

  // Steps in whole frames until the time is reached, so it may run over by about a frame. Tests
  // that need an exact moment call Update with the exact time instead.
  void Simulate(float seconds) {
    for (float t = 0.0f; t < seconds; t += kFrame) network.Update(kFrame);
  }

  // Skips the whole load delay in one step. The clock is shared, so other ads of this network grow
  // older by the same time. The result is not checked here: with a fill rate below 1 the returned
  // ad may have failed to load.
  std::shared_ptr<InterstitialAd> LoadedInterstitial(std::string_view unit) {
    auto ad = network.CreateInterstitial(unit);
    ad->Load(AdRequest{});
    network.Update(network.Settings().loadDelaySeconds);
    return ad;
  }

  // Declared before the network on purpose: members are built in this order and destroyed in
  // reverse, so the log exists for as long as the network that writes to it.
  std::ostringstream log;
  SimulatedAdNetwork network;
};

// Makes one load per new ad and records whether it was filled. With no delay, an update of 0 s is
// enough to settle each load, so the outcomes depend on the fill rate, the seed and the order of
// the loads.
std::vector<bool> FillOutcomes(float fillRate, std::uint64_t seed, int loads) {
  SimulatedAdSettings settings;
  settings.loadDelaySeconds = 0.0f;
  settings.fillRate = fillRate;
  settings.seed = seed;
  AdTestBed bed(settings);
  std::vector<bool> outcomes;
  for (int i = 0; i < loads; ++i) {
    auto ad = bed.network.CreateInterstitial("unit");
    ad->Load(AdRequest{});
    bed.network.Update(0.0f);
    outcomes.push_back(ad->IsLoaded());
  }
  return outcomes;
}

TEST(SimulatedAdNetwork, LoadIsReadyInTheFrameItsDelayRunsOut) {
  SimulatedAdSettings settings = AdTestBed::Quick();
  settings.loadDelaySeconds = 1.5f;
  AdTestBed bed(settings);
  auto ad = bed.network.CreateInterstitial("unit-a");
  ad->Load(AdRequest{});
  EXPECT_FALSE(ad->IsLoaded()) << "a load never completes inside Load";

  // 1.5 s is 90 frames at 60 a second. After 89 frames about 1.483 s have passed and the ad must
  // still be waiting; the next frame completes it.
  for (int frame = 0; frame < 89; ++frame) bed.network.Update(kFrame);
  EXPECT_FALSE(ad->IsLoaded()) << "loaded before its delay";
  bed.network.Update(kFrame);
  EXPECT_TRUE(ad->IsLoaded());
}

// Even with no delay the result comes from Update, not from Load, so a caller sees the same order
// of events for every delay. A step of 0 s is enough, since what counts is the call.
TEST(SimulatedAdNetwork, ZeroDelayLoadsAtTheNextUpdate) {
  SimulatedAdSettings settings = AdTestBed::Quick();
  settings.loadDelaySeconds = 0.0f;
  AdTestBed bed(settings);
  auto ad = bed.network.CreateInterstitial("unit-a");
  ad->Load(AdRequest{});
  EXPECT_FALSE(ad->IsLoaded());
  bed.network.Update(0.0f);
  EXPECT_TRUE(ad->IsLoaded());
}

// The second Load comes at 0.6 s and the ad is ready at 1.0 s. Had the wait started again, it
// would have lasted until 1.6 s. The third Load finds the ad ready and must leave it so.
TEST(SimulatedAdNetwork, LoadingAgainNeitherRestartsTheWaitNorDropsAReadyAd) {
  AdTestBed bed;
  auto ad = bed.network.CreateInterstitial("unit-a");
  ad->Load(AdRequest{});
  bed.network.Update(0.6f);
  ad->Load(AdRequest{});
  bed.network.Update(0.4f);
  EXPECT_TRUE(ad->IsLoaded());
  ad->Load(AdRequest{});
  EXPECT_TRUE(ad->IsLoaded());
}

// Neither step may touch the clock. Had -5 been added, the load would need 6 s instead of 1; had
// NaN been added, the time would be NaN for good and no comparison with it would ever come true.
TEST(SimulatedAdNetwork, ClockIgnoresNegativeAndNaNSteps) {
  AdTestBed bed;
  auto ad = bed.network.CreateInterstitial("unit-a");
  ad->Load(AdRequest{});
  bed.network.Update(-5.0f);
  bed.network.Update(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(bed.network.Now(), 0.0);
  bed.network.Update(1.0f);
  EXPECT_TRUE(ad->IsLoaded());
}

// The two ends of the range have to be exact: over 100 loads for each of three seeds, not one draw
// may fall on the wrong side.
TEST(SimulatedAdNetwork, FillRateZeroNeverFillsAndOneAlwaysFills) {
  for (const std::uint64_t seed : {1u, 2u, 99u}) {
    for (const bool outcome : FillOutcomes(0.0f, seed, 100)) EXPECT_FALSE(outcome) << "seed " << seed;
    for (const bool outcome : FillOutcomes(1.0f, seed, 100)) EXPECT_TRUE(outcome) << "seed " << seed;
  }
}

// The same seed must repeat the sequence, and another seed must give a different one. The bounds
// are wide, 17 to 47 filled out of 64, because they only have to show a real mix and not a precise
// rate.
TEST(SimulatedAdNetwork, HalfFillRateGivesTheSameMixForTheSameSeed) {
  const std::vector<bool> first = FillOutcomes(0.5f, 7, 64);
  EXPECT_EQ(FillOutcomes(0.5f, 7, 64), first);
  EXPECT_NE(FillOutcomes(0.5f, 8, 64), first);

  const auto filled = std::count(first.begin(), first.end(), true);
  EXPECT_GT(filled, 16);
  EXPECT_LT(filled, 48);
}

TEST(SimulatedAdNetwork, FailedLoadStaysNotLoadedAndMayBeRetried) {
  SimulatedAdSettings settings = AdTestBed::Quick();
  settings.fillRate = 0.0f;
  AdTestBed bed(settings);
  auto ad = bed.network.CreateInterstitial("unit-a");
  ad->Load(AdRequest{});
  bed.network.Update(1.0f);
  EXPECT_FALSE(ad->IsLoaded());
  // The new interstitial is the last entry, as the list starts with the rewarded video and then
  // follows the order of creation.
  EXPECT_EQ(bed.network.Ads().back().loadState, AdLoadState::Failed);

  ad->Load(AdRequest{});
  EXPECT_EQ(bed.network.Ads().back().loadState, AdLoadState::Loading);
}

// Show uses up the loaded ad at once, so a second Show has nothing to display and does not count.
// The ad on screen is separate from the handle's loaded state, and closing it does not make the
// handle ready again: that takes a new Load.
TEST(SimulatedAdNetwork, ShownInterstitialIsSpentAndShowsOverTheGameUntilClosed) {
  AdTestBed bed;
  auto ad = bed.LoadedInterstitial("unit-a");
  ASSERT_TRUE(ad->IsLoaded());

  ad->Show();
  EXPECT_FALSE(ad->IsLoaded());
  EXPECT_EQ(bed.log.str(), "ads: interstitial shown (unit unit-a)\n");
  ad->Show();
  EXPECT_EQ(bed.network.ShowCount(AdFormat::Interstitial), 1) << "a spent ad shows again";

  bed.Simulate(30.0f);
  const auto top = bed.network.TopFullScreenAd();
  ASSERT_TRUE(top.has_value()) << "closed without the close button";
  EXPECT_EQ(top->format, AdFormat::Interstitial);
  EXPECT_EQ(top->adUnitId, "unit-a");
  // The tolerance covers the extra frame that Simulate may run.
  EXPECT_NEAR(top->secondsShown, 30.0f, 0.05f);

  EXPECT_TRUE(bed.network.CloseTopFullScreenAd());
  EXPECT_FALSE(bed.network.TopFullScreenAd().has_value());
  // The result tells whether there was an ad to close, so closing with none open is allowed and
  // gives false.
  EXPECT_FALSE(bed.network.CloseTopFullScreenAd());
  EXPECT_FALSE(ad->IsLoaded());

  ad->Load(AdRequest{});
  bed.network.Update(1.0f);
  EXPECT_TRUE(ad->IsLoaded()) << "a closed interstitial may load a new ad";
}

// Full-screen ads stack: the one shown last is on top and is closed first, which uncovers the
// earlier one.
TEST(SimulatedAdNetwork, LaterFullScreenAdIsDrawnOnTop) {
  AdTestBed bed;
  auto first = bed.LoadedInterstitial("unit-a");
  auto second = bed.LoadedInterstitial("unit-b");
  first->Show();
  second->Show();
  ASSERT_EQ(bed.network.FullScreenAds().size(), 2u);
  EXPECT_EQ(bed.network.TopFullScreenAd()->adUnitId, "unit-b");
  bed.network.CloseTopFullScreenAd();
  EXPECT_EQ(bed.network.TopFullScreenAd()->adUnitId, "unit-a");
}

// Tries the three states in which an ad is not ready, for all three formats at once. With a 1 s
// delay, 0.5 s leaves the loads unfinished, and 2 s is long enough for the failing ones to have
// failed. Show must then leave the log, the full-screen stack and the visible banners empty.
TEST(SimulatedAdNetwork, ShowWithoutAReadyAdDoesNothingAndLogsNothing) {
  SimulatedAdSettings failing = AdTestBed::Quick();
  failing.fillRate = 0.0f;
  struct Case {
    const char* name;
    SimulatedAdSettings settings;
    bool load;
    float wait;
  };
  const Case cases[] = {
      {"never loaded", AdTestBed::Quick(), false, 0.0f},
      {"still loading", AdTestBed::Quick(), true, 0.5f},
      {"load failed", failing, true, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdTestBed bed(c.settings);
    auto interstitial = bed.network.CreateInterstitial("unit-i");
    auto video = bed.network.RewardedVideoInstance();
    auto banner = bed.network.CreateBanner("unit-b", BannerSize::Standard(), BannerPosition::Bottom);
    if (c.load) {
      interstitial->Load(AdRequest{});
      video->Load(AdRequest{}, "unit-v");
      banner->Load(AdRequest{});
    }
    bed.network.Update(c.wait);

    interstitial->Show();
    video->Show();
    banner->Show();
    EXPECT_EQ(bed.log.str(), "");
    EXPECT_TRUE(bed.network.FullScreenAds().empty());
    EXPECT_TRUE(bed.network.VisibleBanners().empty());
  }
}

// Both ads are destroyed halfway through their load. The next update goes past the time at which
// they would have been ready, so a load still pending would show itself there. After that each
// call on the dead handles has to do nothing, including a second Destroy and a new Load followed
// by a long enough wait.
TEST(SimulatedAdNetwork, DestroyBeforeTheLoadCompletesLeavesASafeDeadHandle) {
  AdTestBed bed;
  auto interstitial = bed.network.CreateInterstitial("unit-i");
  auto banner = bed.network.CreateBanner("unit-b", BannerSize::Standard(), BannerPosition::Bottom);
  interstitial->Load(AdRequest{});
  banner->Load(AdRequest{});
  bed.network.Update(0.5f);

  interstitial->Destroy();
  banner->Destroy();
  bed.network.Update(1.0f);

  EXPECT_FALSE(interstitial->IsLoaded());
  interstitial->Show();
  interstitial->Load(AdRequest{});
  banner->Show();
  banner->Hide();
  interstitial->Destroy();
  banner->Destroy();
  bed.network.Update(2.0f);

  EXPECT_FALSE(interstitial->IsLoaded());
  EXPECT_EQ(bed.log.str(), "");
  EXPECT_TRUE(bed.network.VisibleBanners().empty());
  // The rewarded video is listed although this test never asked for it: the network has it from
  // the start, and it is not removed with the others.
  ASSERT_EQ(bed.network.Ads().size(), 1u) << "only the rewarded video should remain";
  EXPECT_EQ(bed.network.Ads().front().format, AdFormat::RewardedVideo);
}

// Destroy ends the use of the handle, not the ad the viewer is looking at. That one stays until it
// is closed.
TEST(SimulatedAdNetwork, DestroyingAShownInterstitialLeavesItOnScreenUntilClosed) {
  AdTestBed bed;
  auto ad = bed.LoadedInterstitial("unit-a");
  ad->Show();
  ad->Destroy();
  EXPECT_TRUE(bed.network.TopFullScreenAd().has_value());
}

// The handles are shared pointers kept outside the inner block, so they live on after the network
// is destroyed at its end. From then on their calls have no effect and nothing counts as loaded.
// The old subscription is cut off, a new one comes back unconnected, and Reset on the dead one is
// allowed.
TEST(SimulatedAdNetwork, HandlesOutliveTheNetwork) {
  std::shared_ptr<InterstitialAd> interstitial;
  std::shared_ptr<BannerAd> banner;
  std::shared_ptr<RewardedVideo> video;
  Subscription subscription;
  {
    AdTestBed bed;
    interstitial = bed.LoadedInterstitial("unit-a");
    banner = bed.network.CreateBanner("unit-b", BannerSize::Standard(), BannerPosition::Top);
    video = bed.network.RewardedVideoInstance();
    subscription = video->SubscribeReward([](RewardedVideo&, const AdReward&) {});
  }
  EXPECT_FALSE(interstitial->IsLoaded());
  interstitial->Show();
  interstitial->Destroy();
  banner->Show();
  banner->Destroy();
  video->Load(AdRequest{}, "unit-v");
  EXPECT_FALSE(video->IsLoaded());
  EXPECT_FALSE(subscription.connected());
  EXPECT_FALSE(video->SubscribeReward([](RewardedVideo&, const AdReward&) {}).connected());
  subscription.Reset();
  EXPECT_FALSE(subscription.connected());
}

TEST(SimulatedAdNetwork, LoadRecordsTheRequestsTestDevices) {
  AdTestBed bed;
  auto banner = bed.network.CreateBanner("unit-b", BannerSize::Standard(), BannerPosition::Bottom);
  auto interstitial = bed.network.CreateInterstitial("unit-i");
  banner->Load(AdRequest::Builder().AddTestDevice("").Build());
  interstitial->Load(AdRequest{});

  const std::vector<AdInfo> ads = bed.network.Ads();
  // Index 0 is the rewarded video, so the banner is at 1 and the interstitial at 2, in the order
  // of their creation.
  ASSERT_EQ(ads.size(), 3u);
  EXPECT_EQ(ads[1].testDevices, std::vector<std::string>{""});
  EXPECT_TRUE(ads[2].testDevices.empty());
}

// Ads load without Initialize. Calling it twice keeps the later app id, counts both calls and
// leaves a loaded ad as it was.
TEST(SimulatedAdNetwork, InitializeIsRecordedAndNotNeededForAds) {
  AdTestBed bed;
  auto ad = bed.LoadedInterstitial("unit-a");
  EXPECT_TRUE(ad->IsLoaded());
  EXPECT_FALSE(bed.network.IsInitialized());

  bed.network.Initialize("app-1");
  bed.network.Initialize("app-2");
  EXPECT_TRUE(bed.network.IsInitialized());
  EXPECT_EQ(bed.network.AppId(), "app-2");
  EXPECT_EQ(bed.network.InitializeCount(), 2);
  EXPECT_TRUE(ad->IsLoaded());
}

// Records every reward raised, with its sender.
struct RewardLog {
  struct Entry {
    const RewardedVideo* sender;
    AdReward reward;
  };
  // The handler holds a pointer to this log, so the log must stay in place and outlive the
  // subscription. The tests declare it before the subscription, which is therefore destroyed
  // first.
  RewardedVideo::RewardHandler Handler() {
    return [this](RewardedVideo& sender, const AdReward& reward) { entries.push_back({&sender, reward}); };
  }
  std::vector<Entry> entries;
};

// Equal pointers show that each call returns the same object, so state and subscriptions are
// shared by its users within one network but not between two.
TEST(SimulatedAdNetwork, RewardedVideoIsOneObjectPerNetwork) {
  AdTestBed bed;
  EXPECT_EQ(bed.network.RewardedVideoInstance(), bed.network.RewardedVideoInstance());
  AdTestBed other;
  EXPECT_NE(bed.network.RewardedVideoInstance(), other.network.RewardedVideoInstance());
}

TEST(SimulatedAdNetwork, RewardedVideoRewardsOnceWhenPlayedToItsEnd) {
  AdTestBed bed;
  auto video = bed.network.RewardedVideoInstance();
  RewardLog rewards;
  // The subscription has to be kept in a variable. As a temporary it would end with this
  // statement, and the handler would not be called.
  const Subscription subscription = video->SubscribeReward(rewards.Handler());
  video->Load(AdRequest{}, "unit-v");
  bed.network.Update(1.0f);
  ASSERT_TRUE(video->IsLoaded());

  video->Show();
  EXPECT_FALSE(video->IsLoaded());
  EXPECT_EQ(bed.log.str(), "ads: rewarded video shown (unit unit-v)\n");
  bed.network.Update(4.5f);
  EXPECT_TRUE(rewards.entries.empty()) << "rewarded before the video ended";
  EXPECT_NEAR(bed.network.TopFullScreenAd()->secondsToReward, 0.5f, 1e-4f);

  bed.network.Update(0.5f);
  ASSERT_EQ(rewards.entries.size(), 1u);
  EXPECT_EQ(rewards.entries[0].sender, video.get());
  EXPECT_EQ(rewards.entries[0].reward.type, "coins");
  EXPECT_EQ(rewards.entries[0].reward.amount, 10.0);
  EXPECT_TRUE(bed.network.TopFullScreenAd()->rewardEarned);

  bed.Simulate(10.0f);
  bed.network.CloseTopFullScreenAd();
  bed.Simulate(1.0f);
  EXPECT_EQ(rewards.entries.size(), 1u);
  EXPECT_EQ(bed.log.str(), "ads: rewarded video shown (unit unit-v)\n") << "one line per show";
}

// Closed after 4 of its 5 s. The clock then runs well past the end the video would have had, since
// a timer left behind would pay out there.
TEST(SimulatedAdNetwork, RewardedVideoClosedEarlyEarnsNothing) {
  AdTestBed bed;
  auto video = bed.network.RewardedVideoInstance();
  RewardLog rewards;
  const Subscription subscription = video->SubscribeReward(rewards.Handler());
  video->Load(AdRequest{}, "unit-v");
  bed.network.Update(1.0f);
  video->Show();
  bed.network.Update(4.0f);
  bed.network.CloseTopFullScreenAd();
  bed.Simulate(10.0f);
  EXPECT_TRUE(rewards.entries.empty());
}

// The video is closed right after the step that brings it to exactly 5 s. The count must be one:
// closing may neither lose the reward nor add a second.
TEST(SimulatedAdNetwork, RewardedVideoClosedAtItsEndBeforeAnUpdateStillRewards) {
  AdTestBed bed;
  auto video = bed.network.RewardedVideoInstance();
  RewardLog rewards;
  const Subscription subscription = video->SubscribeReward(rewards.Handler());
  video->Load(AdRequest{}, "unit-v");
  bed.network.Update(1.0f);
  video->Show();
  bed.network.Update(5.0f);
  bed.network.CloseTopFullScreenAd();
  EXPECT_EQ(rewards.entries.size(), 1u);
}

// Covers three ways out of the handler list: a reset while the reward is being raised, a
// subscription that has gone out of scope before it, and none at all for the first handler, which
// must still be called. The raise therefore has to cope with its list changing under it.
TEST(SimulatedAdNetwork, UnsubscribedHandlersAreNotCalledEvenMidRaise) {
  AdTestBed bed;
  auto video = bed.network.RewardedVideoInstance();
  RewardLog first, thirdLog;
  Subscription third;
  const Subscription firstSubscription = video->SubscribeReward(first.Handler());
  // The second handler removes the third while the reward is being raised.
  const Subscription second = video->SubscribeReward([&](RewardedVideo&, const AdReward&) { third.Reset(); });
  // Subscribed after the second handler, so that its turn would come later in the same raise; by
  // then the second has already removed it.
  third = video->SubscribeReward(thirdLog.Handler());
  RewardLog scoped;
  {
    const Subscription subscription = video->SubscribeReward(scoped.Handler());
    EXPECT_TRUE(subscription.connected());
  }

  video->Load(AdRequest{}, "unit-v");
  bed.network.Update(1.0f);
  video->Show();
  bed.network.Update(5.0f);

  EXPECT_EQ(first.entries.size(), 1u);
  EXPECT_TRUE(thirdLog.entries.empty());
  EXPECT_TRUE(scoped.entries.empty()) << "a subscription out of scope still received the reward";
}

// Load is called from inside the raise, while the finished video is still on screen. The request
// must survive the end of that raise, so that 1 s later the next ad is ready under its new unit.
TEST(SimulatedAdNetwork, RewardHandlerMayLoadTheNextVideo) {
  AdTestBed bed;
  auto video = bed.network.RewardedVideoInstance();
  const Subscription subscription =
      video->SubscribeReward([](RewardedVideo& sender, const AdReward&) { sender.Load(AdRequest{}, "unit-next"); });
  video->Load(AdRequest{}, "unit-v");
  bed.network.Update(1.0f);
  video->Show();
  bed.network.Update(5.0f);
  bed.network.Update(1.0f);
  EXPECT_TRUE(video->IsLoaded());
  EXPECT_EQ(bed.network.Ads().front().adUnitId, "unit-next");
}

TEST(SimulatedAdNetwork, HeadlessViewerClosesFullScreenAdsByItself) {
  struct Case {
    float autoClose;
    float stillOpenAt;  // seconds after the show
    float closedAt;
  };
  // With an auto-close time of 0 the ad is still open when Show returns and closes at the next
  // update, even one of 0 s. A stillOpenAt of -1 skips the middle check, as there is no time in
  // between to look at.
  const Case cases[] = {{0.0f, -1.0f, 0.0f}, {2.0f, 1.9f, 2.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.autoClose);
    SimulatedAdSettings settings = AdTestBed::Quick();
    settings.autoCloseSeconds = c.autoClose;
    AdTestBed bed(settings);
    auto ad = bed.LoadedInterstitial("unit-a");
    ad->Show();
    EXPECT_TRUE(bed.network.TopFullScreenAd().has_value()) << "closed inside Show";
    if (c.stillOpenAt >= 0.0f) {
      bed.network.Update(c.stillOpenAt);
      EXPECT_TRUE(bed.network.TopFullScreenAd().has_value());
    }
    // Steps over what is left: 2.0 - 1.9 = 0.1 s in the second case. In the first, max turns the
    // -1 into 0, so the step is 0 s and not 1 s.
    bed.network.Update(c.closedAt - std::max(c.stillOpenAt, 0.0f));
    EXPECT_FALSE(bed.network.TopFullScreenAd().has_value());
  }
}

// An auto-close time of 0 would end the video at the first update if it counted from the show. It
// is still open after 4 of its 5 s, and the update that reaches the end both pays the reward and
// closes it.
TEST(SimulatedAdNetwork, HeadlessViewerWatchesRewardedVideosToTheEnd) {
  SimulatedAdSettings settings = AdTestBed::Quick();
  settings.autoCloseSeconds = 0.0f;
  AdTestBed bed(settings);
  auto video = bed.network.RewardedVideoInstance();
  RewardLog rewards;
  const Subscription subscription = video->SubscribeReward(rewards.Handler());
  video->Load(AdRequest{}, "unit-v");
  bed.network.Update(1.0f);
  video->Show();

  bed.network.Update(4.0f);
  EXPECT_TRUE(bed.network.TopFullScreenAd().has_value());
  bed.network.Update(1.0f);
  EXPECT_EQ(rewards.entries.size(), 1u);
  EXPECT_FALSE(bed.network.TopFullScreenAd().has_value());
}

// By default a banner comes up by itself when its ad arrives, and that counts as a show and is
// logged. Show on a visible banner and Hide on a hidden one change nothing; Show after Hide counts
// again, which gives the total of 2.
TEST(SimulatedAdNetwork, BannerAppearsWhenLoadedAndFollowsShowAndHide) {
  AdTestBed bed;
  auto banner = bed.network.CreateBanner("unit-b", BannerSize::Standard(), BannerPosition::Bottom);
  banner->Load(AdRequest{});
  EXPECT_TRUE(bed.network.VisibleBanners().empty()) << "drawn before its ad arrived";
  bed.network.Update(1.0f);

  ASSERT_EQ(bed.network.VisibleBanners().size(), 1u);
  const BannerView view = bed.network.VisibleBanners().front();
  EXPECT_EQ(view.adUnitId, "unit-b");
  EXPECT_EQ(view.size, BannerSize::Standard());
  EXPECT_EQ(view.position, BannerPosition::Bottom);
  EXPECT_EQ(bed.log.str(), "ads: banner shown (unit unit-b, bottom)\n");

  banner->Show();
  EXPECT_EQ(bed.network.ShowCount(AdFormat::Banner), 1) << "showing a banner on screen is no new show";
  banner->Hide();
  EXPECT_TRUE(bed.network.VisibleBanners().empty());
  banner->Hide();
  banner->Show();
  EXPECT_EQ(bed.network.VisibleBanners().size(), 1u);
  EXPECT_EQ(bed.network.ShowCount(AdFormat::Banner), 2);

  // A destroyed banner leaves the screen at once, whereas a shown interstitial stays until it is
  // closed.
  banner->Destroy();
  EXPECT_TRUE(bed.network.VisibleBanners().empty());
}

// A Show made before the ad arrives is remembered, but counts and is logged only once there is
// something to draw. Both banners load at the same moment: the early one appears then, while the
// late one stays hidden until its own Show.
TEST(SimulatedAdNetwork, HiddenUntilShownWhenBannersDoNotShowOnLoad) {
  SimulatedAdSettings settings = AdTestBed::Quick();
  settings.bannerVisibleOnLoad = false;
  AdTestBed bed(settings);
  auto early = bed.network.CreateBanner("unit-early", BannerSize::Standard(), BannerPosition::Top);
  auto late = bed.network.CreateBanner("unit-late", BannerSize::Standard(), BannerPosition::Bottom);
  early->Load(AdRequest{});
  late->Load(AdRequest{});
  early->Show();  // before its ad has arrived
  EXPECT_EQ(bed.log.str(), "");

  bed.network.Update(1.0f);
  ASSERT_EQ(bed.network.VisibleBanners().size(), 1u);
  EXPECT_EQ(bed.network.VisibleBanners().front().adUnitId, "unit-early");
  EXPECT_EQ(bed.log.str(), "ads: banner shown (unit unit-early, top)\n");

  late->Show();
  EXPECT_EQ(bed.network.VisibleBanners().size(), 2u);
}

// Values out of range are pulled to the nearest limit: a fill rate of 3 becomes 1 and a delay of
// -1 becomes 0. NaN needs a case of its own, because its comparisons are all false and a plain
// clamp would let it through; it becomes 0.
TEST(SimulatedAdNetwork, SettingsOutOfRangeAreClamped) {
  SimulatedAdSettings settings;
  settings.fillRate = 3.0f;
  settings.loadDelaySeconds = -1.0f;
  settings.rewardedVideoSeconds = std::numeric_limits<float>::quiet_NaN();
  AdTestBed bed(settings);
  EXPECT_EQ(bed.network.Settings().fillRate, 1.0f);
  EXPECT_EQ(bed.network.Settings().loadDelaySeconds, 0.0f);
  EXPECT_EQ(bed.network.Settings().rewardedVideoSeconds, 0.0f);
}

}  // namespace
}  // namespace tr
