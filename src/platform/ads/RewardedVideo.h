// The ad client's one rewarded video: load, show, and a notification raised when a viewer has earned its reward.
// Also RewardSubscription, which unsubscribes a handler when it goes out of scope. Grants nothing by itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ads/AdRequest.h"

namespace tr {

struct AdReward {
    std::string type;     // what the viewer earned, e.g. "coins"
    double amount = 0.0;  // how much of it, in units of type
};

using RewardListenerId = std::uint64_t;  // 0 is never a subscribed listener

class RewardedVideo {
public:
    /// Called with the video that raised the reward (the sender) and the reward itself.
    using RewardHandler = std::function<void(RewardedVideo& sender, const AdReward& reward)>;

    RewardedVideo() = default;
    RewardedVideo(const RewardedVideo&) = delete;
    RewardedVideo& operator=(const RewardedVideo&) = delete;
    virtual ~RewardedVideo() = default;

    /// Appends a handler to the reward notification; handlers run in subscription order. Returns its id.
    virtual RewardListenerId SubscribeReward(RewardHandler handler) = 0;
    /// Removes a handler; unknown ids are ignored. Safe inside a handler: a removed handler is not called again.
    virtual void UnsubscribeReward(RewardListenerId id) = 0;
    /// Starts fetching a video from the given ad unit. Ignored while a video is loading or ready.
    virtual void Load(const AdRequest& request, std::string_view adUnitId) = 0;
    /// True only while a video is ready to show.
    virtual bool IsLoaded() const = 0;
    /// Plays the ready video over the game; does nothing when none is ready. The reward follows a completed view.
    virtual void Show() = 0;
};

/// A reward subscription that ends when this object is destroyed or reset. Outliving the video is harmless.
class RewardSubscription {
public:
    RewardSubscription() = default;
    /// Subscribes handler to video's reward notification.
    RewardSubscription(const std::shared_ptr<RewardedVideo>& video, RewardedVideo::RewardHandler handler);
    RewardSubscription(RewardSubscription&& other) noexcept;
    RewardSubscription& operator=(RewardSubscription&& other) noexcept;
    RewardSubscription(const RewardSubscription&) = delete;
    RewardSubscription& operator=(const RewardSubscription&) = delete;
    ~RewardSubscription();

    /// Unsubscribes now; later calls do nothing.
    void Reset();
    /// True while the handler is subscribed to a video that still exists.
    bool IsConnected() const;

private:
    std::weak_ptr<RewardedVideo> video_;
    RewardListenerId id_ = 0;
};

}  // namespace tr
