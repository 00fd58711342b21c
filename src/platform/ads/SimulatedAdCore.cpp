#include "platform/ads/SimulatedAdCore.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tr {
namespace {

float NonNegativeOr(float value, float fallback) { return std::isfinite(value) && value >= 0.0f ? value : fallback; }

SimulatedAdSettings Clamped(SimulatedAdSettings settings) {
  settings.loadDelaySeconds = NonNegativeOr(settings.loadDelaySeconds, 0.0f);
  settings.rewardedVideoSeconds = NonNegativeOr(settings.rewardedVideoSeconds, 0.0f);
  settings.fillRate = std::isnan(settings.fillRate) ? 0.0f : std::clamp(settings.fillRate, 0.0f, 1.0f);
  if (std::isnan(settings.autoCloseSeconds)) settings.autoCloseSeconds = -1.0f;
  return settings;
}

std::size_t FormatIndex(AdFormat format) { return static_cast<std::size_t>(format); }

}  // namespace

SimulatedAdCore::SimulatedAdCore(const SimulatedAdSettings& settings, std::ostream& log)
    : settings_(Clamped(settings)), log_(&log), rng_(settings.seed) {}

void SimulatedAdCore::Initialize(std::string_view appId) {
  appId_ = appId;
  ++initializeCount_;
}

std::uint64_t SimulatedAdCore::CreateAd(AdFormat format, std::string_view adUnitId, BannerSize size,
                                        BannerPosition position) {
  const std::uint64_t id = nextAdId_++;
  Ad& ad = ads_[id];
  ad.format = format;
  ad.adUnitId = adUnitId;
  ad.size = size;
  ad.position = position;
  ad.wantVisible = format == AdFormat::Banner && settings_.bannerVisibleOnLoad;
  return id;
}

void SimulatedAdCore::Load(std::uint64_t id, const AdRequest& request, std::optional<std::string_view> adUnitId) {
  Ad* ad = Find(id);
  // A pending or ready ad is kept: loading again neither restarts the wait nor throws the ad away.
  if (ad == nullptr || ad->state == AdLoadState::Loading || ad->state == AdLoadState::Loaded) return;
  if (adUnitId) ad->adUnitId = *adUnitId;
  ad->testDevices = request.testDevices();
  ad->state = AdLoadState::Loading;
  ad->readyAt = now_ + static_cast<double>(settings_.loadDelaySeconds);
  // Rolled at the request, not at completion, so the outcome depends only on the order of Load calls.
  ad->fills = RollFill();
}

bool SimulatedAdCore::IsLoaded(std::uint64_t id) const {
  const Ad* ad = Find(id);
  return ad != nullptr && ad->state == AdLoadState::Loaded;
}

void SimulatedAdCore::Show(std::uint64_t id) {
  Ad* ad = Find(id);
  if (ad == nullptr) return;
  if (ad->format == AdFormat::Banner) {
    // A banner remembers that it was shown; one without an ad appears (and is logged) when its ad arrives.
    const bool wasOnScreen = ad->wantVisible && ad->state == AdLoadState::Loaded;
    ad->wantVisible = true;
    if (!wasOnScreen && ad->state == AdLoadState::Loaded) LogShow(AdFormat::Banner, *ad);
    return;
  }
  if (ad->state != AdLoadState::Loaded) return;

  // A shown ad is spent: the object is no longer loaded, and the display lives on until it is closed.
  ad->state = AdLoadState::NotLoaded;
  Display display;
  display.showId = nextShowId_++;
  display.format = ad->format;
  display.adUnitId = ad->adUnitId;
  display.shownAt = now_;
  const double playing =
      ad->format == AdFormat::RewardedVideo ? static_cast<double>(settings_.rewardedVideoSeconds) : 0.0;
  display.rewardAt = now_ + playing;
  if (settings_.autoCloseSeconds >= 0.0f) {
    display.closeAt = now_ + playing + static_cast<double>(settings_.autoCloseSeconds);
  }
  displays_.push_back(std::move(display));
  LogShow(ad->format, *ad);
}

void SimulatedAdCore::Hide(std::uint64_t id) {
  Ad* ad = Find(id);
  if (ad != nullptr && ad->format == AdFormat::Banner) ad->wantVisible = false;
}

void SimulatedAdCore::Destroy(std::uint64_t id) {
  // A full-screen ad already on screen stays until closed: the display no longer needs the object.
  ads_.erase(id);
}

Subscription SimulatedAdCore::SubscribeReward(RewardedVideo::RewardHandler handler) {
  return rewarded_.Subscribe(std::move(handler));
}

void SimulatedAdCore::SetRewardSender(std::shared_ptr<RewardedVideo> sender) { rewardSender_ = std::move(sender); }

void SimulatedAdCore::Update(float dt) {
  if (dt > 0.0f) now_ += static_cast<double>(dt);  // negative and NaN steps leave the clock alone
  ResolveDueLoads();
  AdvanceDisplays();
}

bool SimulatedAdCore::CloseTopFullScreenAd() {
  if (displays_.empty()) return false;
  const std::uint64_t showId = displays_.back().showId;
  // A video that has played to its end earns its reward even when closed before the next Update noticed.
  EarnReward(showId);
  std::erase_if(displays_, [showId](const Display& display) { return display.showId == showId; });
  return true;
}

int SimulatedAdCore::ShowCount(AdFormat format) const { return showCounts_[FormatIndex(format)]; }

std::vector<AdInfo> SimulatedAdCore::Ads() const {
  std::vector<AdInfo> infos;
  infos.reserve(ads_.size());
  for (const auto& [id, ad] : ads_) {
    AdInfo info;
    info.id = id;
    info.format = ad.format;
    info.adUnitId = ad.adUnitId;
    info.loadState = ad.state;
    info.testDevices = ad.testDevices;
    info.size = ad.size;
    info.position = ad.position;
    info.visible = ad.format == AdFormat::Banner && ad.wantVisible && ad.state == AdLoadState::Loaded;
    infos.push_back(std::move(info));
  }
  return infos;
}

std::vector<BannerView> SimulatedAdCore::VisibleBanners() const {
  std::vector<BannerView> banners;
  for (const auto& [id, ad] : ads_) {
    if (ad.format == AdFormat::Banner && ad.wantVisible && ad.state == AdLoadState::Loaded) {
      banners.push_back(BannerView{ad.adUnitId, ad.size, ad.position});
    }
  }
  return banners;
}

std::vector<FullScreenAdView> SimulatedAdCore::FullScreenAds() const {
  std::vector<FullScreenAdView> views;
  views.reserve(displays_.size());
  for (const Display& display : displays_) {
    FullScreenAdView view;
    view.showId = display.showId;
    view.format = display.format;
    view.adUnitId = display.adUnitId;
    view.secondsShown = static_cast<float>(now_ - display.shownAt);
    view.rewardEarned = display.rewardEarned;
    if (display.format == AdFormat::RewardedVideo && !display.rewardEarned) {
      view.secondsToReward = static_cast<float>(std::max(0.0, display.rewardAt - now_));
    }
    views.push_back(std::move(view));
  }
  return views;
}

SimulatedAdCore::Ad* SimulatedAdCore::Find(std::uint64_t id) {
  auto it = ads_.find(id);
  return it == ads_.end() ? nullptr : &it->second;
}

const SimulatedAdCore::Ad* SimulatedAdCore::Find(std::uint64_t id) const {
  auto it = ads_.find(id);
  return it == ads_.end() ? nullptr : &it->second;
}

SimulatedAdCore::Display* SimulatedAdCore::FindDisplay(std::uint64_t showId) {
  auto it = std::find_if(displays_.begin(), displays_.end(),
                         [showId](const Display& display) { return display.showId == showId; });
  return it == displays_.end() ? nullptr : &*it;
}

bool SimulatedAdCore::RollFill() {
  // 53 random bits as a double in [0, 1): the same on every standard library, unlike the distributions.
  const double roll = static_cast<double>(rng_() >> 11) * 0x1.0p-53;
  return roll < static_cast<double>(settings_.fillRate);
}

void SimulatedAdCore::ResolveDueLoads() {
  for (auto& [id, ad] : ads_) {
    if (ad.state != AdLoadState::Loading || ad.readyAt > now_) continue;
    ad.state = ad.fills ? AdLoadState::Loaded : AdLoadState::Failed;
    if (ad.format == AdFormat::Banner && ad.state == AdLoadState::Loaded && ad.wantVisible) {
      LogShow(AdFormat::Banner, ad);
    }
  }
}

void SimulatedAdCore::AdvanceDisplays() {
  // Reward handlers may show, close or load ads, so walk a snapshot of the ids and look each one up again.
  std::vector<std::uint64_t> showIds;
  showIds.reserve(displays_.size());
  for (const Display& display : displays_) showIds.push_back(display.showId);

  for (const std::uint64_t showId : showIds) {
    if (const Display* display = FindDisplay(showId); display != nullptr && now_ >= display->rewardAt) {
      EarnReward(showId);
    }
    const Display* display = FindDisplay(showId);
    if (display != nullptr && display->closeAt && now_ >= *display->closeAt) {
      std::erase_if(displays_, [showId](const Display& shown) { return shown.showId == showId; });
    }
  }
}

void SimulatedAdCore::EarnReward(std::uint64_t showId) {
  Display* display = FindDisplay(showId);
  if (display == nullptr || display->format != AdFormat::RewardedVideo || display->rewardEarned ||
      now_ < display->rewardAt) {
    return;
  }
  display->rewardEarned = true;  // set before raising, so a handler that closes the ad cannot earn it twice
  RaiseReward();
}

void SimulatedAdCore::RaiseReward() {
  if (!rewardSender_) return;
  // Copies: a handler may change the settings or drop the sender.
  const AdReward reward = settings_.reward;
  const std::shared_ptr<RewardedVideo> sender = rewardSender_;
  rewarded_.Raise(*sender, reward);
}

void SimulatedAdCore::LogShow(AdFormat format, const Ad& ad) {
  ++showCounts_[FormatIndex(format)];
  *log_ << "ads: " << AdFormatName(format) << " shown (unit " << ad.adUnitId;
  if (format == AdFormat::Banner) *log_ << ", " << BannerPositionName(ad.position);
  *log_ << ")\n";
  log_->flush();
}

}  // namespace tr
