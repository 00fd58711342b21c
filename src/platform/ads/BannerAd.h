// A banner of an ad client: load, show, hide, destroy. The client owns the ad; this object is only a handle to it,
// safe to keep and call after Destroy (every call then does nothing) or after the client itself is gone.
#pragma once

#include "platform/ads/AdRequest.h"

namespace tr {

class BannerAd {
 public:
  BannerAd() = default;
  BannerAd(const BannerAd&) = delete;
  BannerAd& operator=(const BannerAd&) = delete;
  virtual ~BannerAd() = default;

  // Starts fetching an ad. Completes later; a failed load is not reported, the banner just stays empty.
  virtual void Load(const AdRequest& request) = 0;
  // Puts the banner on screen; one that has no ad yet appears once its ad arrives.
  virtual void Show() = 0;
  // Takes the banner off screen and keeps its ad.
  virtual void Hide() = 0;
  // Removes the banner for good. Destroying twice is harmless.
  virtual void Destroy() = 0;
};

}  // namespace tr
