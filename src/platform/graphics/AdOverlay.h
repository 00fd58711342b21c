// AdOverlay: the simulated ad network's ads as the window shows them — banner strips at their positions and
// the full-screen ad on top of everything, each marked "Test Ad", the full-screen one with a close button —
// and which of them a pointer lands on. It draws and hit-tests; closing is the caller's call to the network.
#pragma once

#include <vector>

#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/SpriteRegistry.h"

namespace tr {

class SpriteLibrary;

enum class AdHit {
  None,        // the pointer belongs to the game
  Banner,      // on a banner: taken by the ad
  FullScreen,  // anywhere while a full-screen ad is up: taken by the ad
  Close,       // the full-screen ad's close button
};

class AdOverlay {
 public:
  // Density-independent points per reference unit: a 540-unit-wide portrait screen is a 360-point phone.
  static constexpr float kPointsPerUnit = 360.0f / 540.0f;

  explicit AdOverlay(SpriteLibrary& sprites) : sprites_(sprites) {}

  // Appends the visible ads over a surface of `surface` px.
  void Draw(const SimulatedAdNetwork& network, glm::ivec2 surface, std::vector<UiElement>& out);

  static AdHit HitTest(const SimulatedAdNetwork& network, glm::ivec2 surface, glm::vec2 pixel);

  // Where a banner of that size and position lies on the surface, px.
  static PixelRect BannerRect(const BannerView& banner, glm::ivec2 surface);
  // The full-screen ad's close button, px.
  static PixelRect CloseButtonRect(glm::ivec2 surface);

 private:
  void DrawBanner(const BannerView& banner, glm::ivec2 surface, std::vector<UiElement>& out);
  void DrawFullScreen(const FullScreenAdView& ad, glm::ivec2 surface, std::vector<UiElement>& out);

  SpriteLibrary& sprites_;
};

}  // namespace tr
