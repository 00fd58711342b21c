/*
 * Forwards the game's ad calls to one core that holds the ads, the clock and the counts, and wraps
 * each new ad's id in a handle for the caller. The network keeps the lasting strong reference to
 * that core, while the handles only link to it weakly. Loads, rewards and timed closes therefore
 * move on only while the network exists and its Update is called.
 */
#include "platform/ads/SimulatedAdNetwork.h"

#include "platform/ads/SimulatedAdCore.h"
#include "platform/ads/SimulatedAdObjects.h"

namespace tr {

SimulatedAdNetwork::SimulatedAdNetwork(const SimulatedAdSettings& settings, std::ostream& log)
    : core_(std::make_shared<SimulatedAdCore>(settings, log)) {
  // Created before any other ad, so it takes id 1 and comes first in Ads(). Its unit stays empty
  // until a Load names one.
  const std::uint64_t id = core_->CreateAd(AdFormat::RewardedVideo, "", BannerSize::Standard(), BannerPosition::Bottom);
  // The core owns this handle, so the handle's link back must be weak: a strong one would form a
  // cycle and neither would be freed.
  core_->SetRewardSender(std::make_shared<SimulatedRewardedVideo>(core_, id));
}

SimulatedAdNetwork::~SimulatedAdNetwork() = default;

void SimulatedAdNetwork::Initialize(std::string_view appId) { core_->Initialize(appId); }

// Dropping the returned handle does not remove the banner; the core keeps it until Destroy is
// called.
std::shared_ptr<BannerAd> SimulatedAdNetwork::CreateBanner(std::string_view adUnitId, BannerSize size,
                                                           BannerPosition position) {
  const std::uint64_t id = core_->CreateAd(AdFormat::Banner, adUnitId, size, position);
  return std::make_shared<SimulatedBanner>(core_, id);
}

std::shared_ptr<InterstitialAd> SimulatedAdNetwork::CreateInterstitial(std::string_view adUnitId) {
  const std::uint64_t id =
      core_->CreateAd(AdFormat::Interstitial, adUnitId, BannerSize::Standard(), BannerPosition::Bottom);
  return std::make_shared<SimulatedInterstitial>(core_, id);
}

std::shared_ptr<RewardedVideo> SimulatedAdNetwork::RewardedVideoInstance() { return core_->rewardSender(); }

void SimulatedAdNetwork::Update(float dt) { core_->Update(dt); }

std::optional<FullScreenAdView> SimulatedAdNetwork::TopFullScreenAd() const {
  std::vector<FullScreenAdView> views = core_->FullScreenAds();
  if (views.empty()) return std::nullopt;
  return std::move(views.back());
}

std::vector<FullScreenAdView> SimulatedAdNetwork::FullScreenAds() const { return core_->FullScreenAds(); }

bool SimulatedAdNetwork::CloseTopFullScreenAd() { return core_->CloseTopFullScreenAd(); }

void SimulatedAdNetwork::CloseFullScreenAds() {
  // Each close may run reward handlers. An ad shown by such a handler joins the stack and is
  // closed here too.
  while (core_->CloseTopFullScreenAd()) {}
}

std::vector<BannerView> SimulatedAdNetwork::VisibleBanners() const { return core_->VisibleBanners(); }

std::vector<AdInfo> SimulatedAdNetwork::Ads() const { return core_->Ads(); }

bool SimulatedAdNetwork::IsInitialized() const { return core_->IsInitialized(); }

const std::string& SimulatedAdNetwork::AppId() const { return core_->appId(); }

int SimulatedAdNetwork::InitializeCount() const { return core_->initializeCount(); }

int SimulatedAdNetwork::ShowCount(AdFormat format) const { return core_->ShowCount(format); }

double SimulatedAdNetwork::Now() const { return core_->now(); }

const SimulatedAdSettings& SimulatedAdNetwork::Settings() const { return core_->settings(); }

}  // namespace tr
