/*
 * Turns the simulated network's current ads into a flat list of rectangles and texts, and maps a
 * pointer position back to the ad under it. Drawing and hit testing each ask the network afresh
 * and share the same two rectangle functions, so picture and touch areas agree as long as both get
 * the same surface size. Lengths are written in reference units and multiplied by one scale,
 * except a banner's own size, which comes in points. Elements are appended back to front: banners,
 * then the full-screen ad's backdrop, card, labels and close button.
 */
#include "platform/graphics/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/graphics/SpriteLibrary.h"

namespace tr {

namespace {

constexpr glm::vec4 kBadge{1.0f, 0.82f, 0.4f, 1.0f};  // the "Test Ad" tag
constexpr glm::vec4 kInk{0.17f, 0.18f, 0.26f, 1.0f};  // dark text
constexpr glm::vec4 kCard{0.48f, 0.38f, 1.0f, 1.0f};  // the full-screen ad's card
constexpr glm::vec4 kWhite{1.0f};

// Window px per reference unit, as the interface's canvases scale.
float Unit(glm::ivec2 surface) {
  // The smaller ratio wins, so a 540 x 960 layout fits both ways: 1080 x 1920 gives 2, while 1920
  // x 1080 gives 1.125 from its height. The floor keeps the scale positive for an empty surface,
  // which HitTest does not turn away.
  return std::max(std::min(static_cast<float>(surface.x) / 540.0f, static_cast<float>(surface.y) / 960.0f), 0.01f);
}

// Left and top edges belong to the rect, right and bottom do not, so with no margin two rects that
// share an edge never both claim a pixel. The margin widens all four sides.
bool Inside(const PixelRect& r, glm::vec2 p, float margin = 0.0f) {
  return p.x >= r.x - margin && p.x < r.x + r.width + margin && p.y >= r.y - margin && p.y < r.y + r.height + margin;
}

void AddRect(std::vector<UiElement>& out, PixelRect rect, glm::vec4 colour, float corner = 0.0f,
             SpriteId sprite = kNoSprite) {
  UiRect r;
  r.rect = rect;
  r.colour = colour;
  r.cornerRadius = corner;
  r.sprite = sprite;
  out.emplace_back(r);
}

void AddText(std::vector<UiElement>& out, std::string text, PixelRect rect, float size, glm::vec4 colour,
             TextAlign align = TextAlign::Centre) {
  UiText t;
  t.text = std::move(text);
  t.rect = rect;
  t.pixelSize = size;
  t.colour = colour;
  t.align = align;
  out.emplace_back(std::move(t));
}

// The "Test Ad" tag every simulated ad wears.
void AddBadge(std::vector<UiElement>& out, PixelRect rect) {
  // Corner and letters follow the tag's height, so it keeps its look at any size: a 40 px high tag
  // gets a 12 px corner and 22.4 px text.
  AddRect(out, rect, kBadge, rect.height * 0.3f);
  AddText(out, std::string(kTestAdLabel), rect, rect.height * 0.56f, kInk);
}

}  // namespace

// Banner sizes are in points, so the scale is divided by points per unit. At 1080 x 1920 that is 2
// / (2/3) = 3 px per point: a 320 x 50 banner becomes 960 x 150 px and, when centred, starts at x
// = 60. Only the width is limited to the surface.
PixelRect AdOverlay::BannerRect(const BannerView& banner, glm::ivec2 surface) {
  const float pointToPixel = Unit(surface) / kPointsPerUnit;
  const float w = std::min(static_cast<float>(banner.size.width) * pointToPixel, static_cast<float>(surface.x));
  const float h = static_cast<float>(banner.size.height) * pointToPixel;
  const auto sw = static_cast<float>(surface.x);
  const auto sh = static_cast<float>(surface.y);
  const float centreX = (sw - w) * 0.5f;
  switch (banner.position) {
    case BannerPosition::Top: return {centreX, 0.0f, w, h};
    case BannerPosition::Bottom: return {centreX, sh - h, w, h};
    case BannerPosition::TopLeft: return {0.0f, 0.0f, w, h};
    case BannerPosition::TopRight: return {sw - w, 0.0f, w, h};
    case BannerPosition::BottomLeft: return {0.0f, sh - h, w, h};
    case BannerPosition::BottomRight: return {sw - w, sh - h, w, h};
    case BannerPosition::Center: return {centreX, (sh - h) * 0.5f, w, h};
  }
  // A position not listed above is laid out as Bottom.
  return {centreX, sh - h, w, h};
}

// Anchored to the top right corner. At scale 2 on a 1080 px wide surface the button is 112 px
// square at x = 928, y = 40.
PixelRect AdOverlay::CloseButtonRect(glm::ivec2 surface) {
  const float u = Unit(surface);
  const float size = 56.0f * u;
  return {static_cast<float>(surface.x) - size - 20.0f * u, 20.0f * u, size, size};
}

void AdOverlay::Draw(const SimulatedAdNetwork& network, glm::ivec2 surface, std::vector<UiElement>& out) {
  if (surface.x <= 0 || surface.y <= 0) return;
  // Banners go first so that a full-screen ad's backdrop covers them.
  for (const BannerView& banner : network.VisibleBanners()) DrawBanner(banner, surface, out);
  // Only the top one can be seen: each covers the whole screen.
  if (const std::optional<FullScreenAdView> ad = network.TopFullScreenAd()) DrawFullScreen(*ad, surface, out);
}

void AdOverlay::DrawBanner(const BannerView& banner, glm::ivec2 surface, std::vector<UiElement>& out) {
  const float u = Unit(surface);
  const PixelRect slot = BannerRect(banner, surface);
  // A strip across the whole width, as a phone's banner view darkens its row.
  if (banner.position == BannerPosition::Top || banner.position == BannerPosition::Bottom) {
    // The strip is only decoration: HitTest looks at the slot, so a pointer on the strip beside
    // the banner still belongs to the game.
    AddRect(out, {0.0f, slot.y, static_cast<float>(surface.x), slot.height}, {0.1f, 0.11f, 0.18f, 0.92f});
  }
  const float pad = 5.0f * u;
  // The visible card is 5 units smaller than the slot on each side, but the whole slot takes the
  // pointer.
  const PixelRect card{slot.x + pad, slot.y + pad, slot.width - 2.0f * pad, slot.height - 2.0f * pad};
  AddRect(out, card, {0.97f, 0.97f, 1.0f, 1.0f}, 8.0f * u);
  // The tag takes 62% of the card's height, capped at 34 units. At scale 2 a 150 px slot leaves a
  // 130 px card; 62% would be 80.6 px, so the cap of 68 px applies.
  const float badgeHeight = std::min(card.height * 0.62f, 34.0f * u);
  const PixelRect badge{card.x + 10.0f * u, card.y + (card.height - badgeHeight) * 0.5f, badgeHeight * 2.9f,
                        badgeHeight};
  AddBadge(out, badge);
  // Both text rows start after the tag and run to 8 units before the card's right edge, so a
  // change to the tag's width moves and resizes them.
  const float textX = badge.x + badge.width + 12.0f * u;
  AddText(out, "Banner  " + std::to_string(banner.size.width) + "\u00d7" + std::to_string(banner.size.height),
          {textX, card.y, card.x + card.width - textX - 8.0f * u, card.height * 0.55f}, 19.0f * u, kInk,
          TextAlign::Left);
  AddText(out, banner.adUnitId,
          {textX, card.y + card.height * 0.45f, card.x + card.width - textX - 8.0f * u, card.height * 0.5f}, 14.0f * u,
          {kInk.r, kInk.g, kInk.b, 0.7f}, TextAlign::Left);
}

void AdOverlay::DrawFullScreen(const FullScreenAdView& ad, glm::ivec2 surface, std::vector<UiElement>& out) {
  const float u = Unit(surface);
  const auto w = static_cast<float>(surface.x);
  const auto h = static_cast<float>(surface.y);
  // The backdrop spans the whole surface, matching HitTest, which gives every pixel to the ad
  // while it is up.
  AddRect(out, {0.0f, 0.0f, w, h}, {0.05f, 0.06f, 0.11f, 0.94f});

  // The scale guarantees at least 540 x 960 units, so the caps of 470 and 600 decide unless the
  // 0.01 floor applies. The offsets below count on that 600 unit height: the ad unit id ends at
  // 421 and the status row starts at 490.
  const float cardWidth = std::min(w - 40.0f * u, 470.0f * u);
  const float cardHeight = std::min(h - 220.0f * u, 600.0f * u);
  const PixelRect card{(w - cardWidth) * 0.5f, (h - cardHeight) * 0.5f, cardWidth, cardHeight};
  AddRect(out, card, kCard, 30.0f * u);
  const float icon = 150.0f * u;
  AddRect(out, {card.x + (card.width - icon) * 0.5f, card.y + 70.0f * u, icon, icon}, kBadge, 0.0f,
          sprites_.Find(SpriteShape::Star));
  AddText(out, std::string(kTestAdLabel), {card.x, card.y + 250.0f * u, card.width, 80.0f * u}, 64.0f * u, kWhite);
  AddText(out, ad.format == AdFormat::RewardedVideo ? "Rewarded video" : "Interstitial",
          {card.x, card.y + 330.0f * u, card.width, 50.0f * u}, 32.0f * u, kWhite);
  AddText(out, ad.adUnitId, {card.x + 20.0f * u, card.y + 385.0f * u, card.width - 40.0f * u, 36.0f * u}, 20.0f * u,
          {1.0f, 1.0f, 1.0f, 0.75f});
  // The countdown rounds up, so 4.2 s left reads as 5 and 0 appears only once no time is left.
  if (ad.format == AdFormat::RewardedVideo) {
    const std::string status =
        ad.rewardEarned ? std::string("Reward earned")
                        : "Reward in " + std::to_string(static_cast<int>(std::ceil(ad.secondsToReward))) + " s";
    AddText(out, status, {card.x, card.y + card.height - 110.0f * u, card.width, 50.0f * u}, 30.0f * u, kBadge);
  }
  AddBadge(out, {20.0f * u, 28.0f * u, 126.0f * u, 42.0f * u});

  // Added last so that nothing of the ad covers the button.
  const PixelRect close = CloseButtonRect(surface);
  AddRect(out, close, {1.0f, 1.0f, 1.0f, 0.95f}, 0.0f, sprites_.Find(SpriteShape::Circle));
  // Leaves the cross 44% of the button's width: about 49 px in a 112 px circle.
  const float inset = close.width * 0.28f;
  AddRect(out, {close.x + inset, close.y + inset, close.width - 2.0f * inset, close.height - 2.0f * inset}, kInk, 0.0f,
          sprites_.Find(SpriteShape::Cross));
}

// The full-screen ad is tested first and answers for every pixel, so neither a banner nor the game
// gets a pointer beneath it. At scale 2 the margin adds 24 px a side, so the 112 px button reacts
// over 160 px.
AdHit AdOverlay::HitTest(const SimulatedAdNetwork& network, glm::ivec2 surface, glm::vec2 pixel) {
  if (network.TopFullScreenAd()) {
    // A finger is not exact: the close button takes a little more than it shows.
    return Inside(CloseButtonRect(surface), pixel, 12.0f * Unit(surface)) ? AdHit::Close : AdHit::FullScreen;
  }
  // The answer does not tell which banner was hit, so the order of overlapping banners does not
  // matter.
  for (const BannerView& banner : network.VisibleBanners()) {
    if (Inside(BannerRect(banner, surface), pixel)) return AdHit::Banner;
  }
  return AdHit::None;
}

}  // namespace tr
