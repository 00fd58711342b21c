/*
 * Turns each call on a handle into a call on the core with the handle's ad id. The weak link is
 * locked first, and the resulting strong reference keeps the core alive until the call returns. Ad
 * state stays in the core, so copies of a handle's pointer all see the same ad.
 */
#include "platform/ads/SimulatedAdObjects.h"

#include <utility>

#include "platform/ads/SimulatedAdCore.h"

namespace tr {

SimulatedBanner::SimulatedBanner(std::weak_ptr<SimulatedAdCore> core, std::uint64_t id)
    : core_(std::move(core)), id_(id) {}

void SimulatedBanner::Load(const AdRequest& request) {
  // No unit is passed, so the ad keeps the one given at creation.
  if (auto core = core_.lock()) core->Load(id_, request, std::nullopt);
}

void SimulatedBanner::Show() {
  if (auto core = core_.lock()) core->Show(id_);
}

void SimulatedBanner::Hide() {
  // The loaded ad is kept, so a later Show brings the banner back without another Load.
  if (auto core = core_.lock()) core->Hide(id_);
}

void SimulatedBanner::Destroy() {
  // The core never reuses ids, so a stale handle cannot reach a newer ad.
  if (auto core = core_.lock()) core->Destroy(id_);
}

SimulatedInterstitial::SimulatedInterstitial(std::weak_ptr<SimulatedAdCore> core, std::uint64_t id)
    : core_(std::move(core)), id_(id) {}

void SimulatedInterstitial::Load(const AdRequest& request) {
  if (auto core = core_.lock()) core->Load(id_, request, std::nullopt);
}

bool SimulatedInterstitial::IsLoaded() const {
  auto core = core_.lock();
  return core && core->IsLoaded(id_);
}

void SimulatedInterstitial::Show() {
  if (auto core = core_.lock()) core->Show(id_);
}

void SimulatedInterstitial::Destroy() {
  if (auto core = core_.lock()) core->Destroy(id_);
}

SimulatedRewardedVideo::SimulatedRewardedVideo(std::weak_ptr<SimulatedAdCore> core, std::uint64_t id)
    : core_(std::move(core)), id_(id) {}

Subscription SimulatedRewardedVideo::SubscribeReward(RewardHandler handler) {
  auto core = core_.lock();
  return core ? core->SubscribeReward(std::move(handler)) : Subscription{};
}

void SimulatedRewardedVideo::Load(const AdRequest& request, std::string_view adUnitId) {
  // While a video is loading or ready, the core ignores the new unit along with the request.
  if (auto core = core_.lock()) core->Load(id_, request, adUnitId);
}

bool SimulatedRewardedVideo::IsLoaded() const {
  auto core = core_.lock();
  return core && core->IsLoaded(id_);
}

void SimulatedRewardedVideo::Show() {
  if (auto core = core_.lock()) core->Show(id_);
}

}  // namespace tr
