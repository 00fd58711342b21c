// The ad client's one rewarded video: load, show, and a notification raised when a viewer has earned its reward.
// Grants nothing by itself.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/ads/AdRequest.h"
#include "platform/core/Notification.h"

namespace tr {

struct AdReward {
  std::string type;     // what the viewer earned, e.g. "coins"
  double amount = 0.0;  // how much of it, in units of type
};

class RewardedVideo {
 public:
  // Called with the video that raised the reward (the sender) and the reward itself.
  using RewardHandler = std::function<void(RewardedVideo& sender, const AdReward& reward)>;

  RewardedVideo() = default;
  RewardedVideo(const RewardedVideo&) = delete;
  RewardedVideo& operator=(const RewardedVideo&) = delete;
  virtual ~RewardedVideo() = default;

  // Appends a handler to the reward notification; handlers run in subscription order until their subscription
  // ends (see Notification), even inside a handler. A video whose network is gone returns an empty subscription.
  [[nodiscard]] virtual Subscription SubscribeReward(RewardHandler handler) = 0;
  // Starts fetching a video from the given ad unit. Ignored while a video is loading or ready.
  virtual void Load(const AdRequest& request, std::string_view adUnitId) = 0;
  // True only while a video is ready to show.
  virtual bool IsLoaded() const = 0;
  // Plays the ready video over the game; does nothing when none is ready. The reward follows a completed view.
  virtual void Show() = 0;
};

}  // namespace tr
