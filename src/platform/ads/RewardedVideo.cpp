/*
 * Keeps a reward handler subscribed for as long as the owning object lives. The video is held
 * weakly, so a subscription neither keeps it alive nor calls it once it is gone. An id of 0 means
 * nothing is subscribed.
 */
#include "platform/ads/RewardedVideo.h"

#include <utility>

namespace tr {

RewardSubscription::RewardSubscription(const std::shared_ptr<RewardedVideo>& video,
                                       RewardedVideo::RewardHandler handler) {
    if (!video) return;
    video_ = video;
    id_ = video->SubscribeReward(std::move(handler));
}

// Zeroing the source's id keeps its destructor from unsubscribing the handler that moved here.
RewardSubscription::RewardSubscription(RewardSubscription&& other) noexcept
    : video_(std::move(other.video_)), id_(std::exchange(other.id_, 0)) {}

RewardSubscription& RewardSubscription::operator=(RewardSubscription&& other) noexcept {
    if (this != &other) {
        // Ends the current subscription first; once its id is overwritten it could not be removed.
        Reset();
        video_ = std::move(other.video_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

RewardSubscription::~RewardSubscription() { Reset(); }

void RewardSubscription::Reset() {
    if (id_ != 0) {
        if (auto video = video_.lock()) video->UnsubscribeReward(id_);
    }
    video_.reset();
    id_ = 0;
}

bool RewardSubscription::IsConnected() const { return id_ != 0 && !video_.expired(); }

}  // namespace tr
