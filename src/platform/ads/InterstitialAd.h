// A full-screen ad of an ad client shown between matches. The client owns the ad; this object is only a handle,
// safe to keep and call after Destroy (every call then does nothing) or after the client itself is gone.
#pragma once

#include "platform/ads/AdRequest.h"

namespace tr {

class InterstitialAd {
 public:
  InterstitialAd() = default;
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;
  virtual ~InterstitialAd() = default;

  // Starts fetching an ad. Completes later; a failed load is not reported, the ad just stays not loaded.
  virtual void Load(const AdRequest& request) = 0;
  // True only while an ad is ready to show: false while loading, after a failed load and once shown.
  virtual bool IsLoaded() const = 0;
  // Shows the ready ad over the game, which keeps running; does nothing when none is ready.
  virtual void Show() = 0;
  // Releases the ad for good. Destroying twice is harmless.
  virtual void Destroy() = 0;
};

}  // namespace tr
