/*
 * Rasterises icons by evaluating a signed distance at each pixel centre. MakeBuiltinSprite maps a
 * pixel into shape space, SampleShape picks the shape, and the returned distance becomes alpha
 * while the shade becomes grey. Shapes are combined from primitives with Union and Subtract; those
 * with inner details end in WithDetail, which takes the pixel size so that detail edges are as
 * soft as the outline.
 */
#include "platform/render/ProceduralSprites.h"

#include "platform/render/ShapeDistance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace tr {

namespace {

// Every shape lives in [-1, 1]^2 with +Y up and returns a distance in those units (negative
// inside) plus a grey level for details drawn inside it.
struct Sample {
  float distance = 1.0f;
  float shade = 1.0f;  // 0..1 grey of the covered pixel
};

using shape::Box;
using shape::Circle;
using shape::Polygon;
using shape::Segment;
using shape::Subtract;
using shape::Union;

// Grey detail inside a shape: `detail` is the distance to the detail region.
Sample WithDetail(float distance, float detail, float grey, float pixel) {
  // The ramp is one pixel wide: half a pixel inside the detail gives 1, its edge 0.5, half a pixel
  // outside 0. With grey 0.72 the shade is then 0.72, 0.86 and 1.
  const float inDetail = std::clamp(0.5f - detail / pixel, 0.0f, 1.0f);
  return {distance, 1.0f + (grey - 1.0f) * inDetail};
}

Sample StarShape(glm::vec2 p) {
  std::array<glm::vec2, 10> points{};
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Starts straight up and steps 36 degrees, so even points are the five tips and odd ones the
    // notches between them.
    const float angle = 1.5707964f + static_cast<float>(i) * 0.62831855f;
    const float radius = (i % 2 == 0) ? 0.92f : 0.40f;
    // The top tip reaches further than the two lower ones, so the shift down evens the margins:
    // 0.86 above, about 0.80 below.
    points[i] = glm::vec2(std::cos(angle), std::sin(angle)) * radius + glm::vec2(0.0f, -0.06f);
  }
  // Taking a constant off the distance grows the outline by that much and rounds the tips.
  return {Polygon(p, points) - 0.05f};
}

Sample LockShape(glm::vec2 p, float pixel) {
  const float body = Box(p, {0.0f, -0.36f}, {0.74f, 0.56f}, 0.16f);
  const glm::vec2 centre{0.0f, 0.24f};
  // A half circle above the centre and two straight legs below it. Both give the same distance at
  // the centre's height, so the stroke has no seam there.
  const float arc = p.y >= centre.y ? std::abs(glm::length(p - centre) - 0.44f)
                                    : std::min(Segment(p, {-0.44f, -0.2f}, {-0.44f, centre.y}),
                                               Segment(p, {0.44f, -0.2f}, {0.44f, centre.y}));
  const float shackle = arc - 0.13f;
  const float keyhole = Union(Circle(p, {0.0f, -0.26f}, 0.15f), Box(p, {0.0f, -0.50f}, {0.065f, 0.2f}, 0.04f));
  const float shape = Subtract(Union(body, shackle), keyhole);
  // The body is cut out of the detail region, so only the visible part of the shackle turns grey,
  // not its legs' ends inside the body.
  return WithDetail(shape, Subtract(shackle, body), 0.74f, pixel);
}

Sample CrownShape(glm::vec2 p, float pixel) {
  static constexpr std::array<glm::vec2, 7> outline{{{-0.86f, -0.70f},
                                                     {0.86f, -0.70f},
                                                     {0.86f, 0.40f},
                                                     {0.43f, -0.02f},
                                                     {0.0f, 0.56f},
                                                     {-0.43f, -0.02f},
                                                     {-0.86f, 0.40f}}};
  float shape = Polygon(p, outline) - 0.03f;
  shape = Union(shape, Circle(p, {-0.86f, 0.48f}, 0.13f));
  shape = Union(shape, Circle(p, {0.0f, 0.66f}, 0.14f));
  shape = Union(shape, Circle(p, {0.86f, 0.48f}, 0.13f));
  // The band is unbounded in x; alpha comes from the crown's own distance, which trims it to the
  // outline.
  const float band = std::abs(p.y + 0.42f) - 0.06f;
  return WithDetail(shape, band, 0.72f, pixel);
}

Sample SkullShape(glm::vec2 p) {
  float head = Union(Circle(p, {0.0f, 0.16f}, 0.74f), Box(p, {0.0f, -0.52f}, {0.44f, 0.36f}, 0.14f));
  // Cuts come after the union of cranium and jaw, since a later union would fill the holes again.
  head = Subtract(head, Circle(p, {-0.30f, 0.06f}, 0.21f));
  head = Subtract(head, Circle(p, {0.30f, 0.06f}, 0.21f));
  static constexpr std::array<glm::vec2, 3> nose{{{0.0f, -0.14f}, {0.11f, -0.34f}, {-0.11f, -0.34f}}};
  head = Subtract(head, Polygon(p, nose));
  for (const float x : {-0.15f, 0.0f, 0.15f}) {
    // Each slot spans y -0.96 to -0.64 while the jaw ends at -0.88, so the gaps are open at the
    // bottom.
    head = Subtract(head, Box(p, {x, -0.80f}, {0.035f, 0.16f}, 0.03f));
  }
  return {head};
}

Sample CoinShape(glm::vec2 p, float pixel) {
  const float disc = Circle(p, {0.0f, 0.0f}, 0.94f);
  const float ring = std::abs(glm::length(p) - 0.70f) - 0.06f;
  return WithDetail(disc, ring, 0.72f, pixel);
}

Sample SampleShape(BuiltinSprite sprite, glm::vec2 p, float pixel) {
  switch (sprite) {
    // One unit inside is at least two pixels at any allowed size, so every pixel is opaque.
    case BuiltinSprite::White: return {-1.0f};
    case BuiltinSprite::Circle: return {Circle(p, {0.0f, 0.0f}, 0.96f)};
    case BuiltinSprite::Ring: return {std::abs(glm::length(p) - 0.78f) - 0.18f};
    case BuiltinSprite::RoundedBox: return {Box(p, {0.0f, 0.0f}, {0.96f, 0.96f}, 0.36f)};
    case BuiltinSprite::Star: return StarShape(p);
    case BuiltinSprite::Lock: return LockShape(p, pixel);
    case BuiltinSprite::Crown: return CrownShape(p, pixel);
    case BuiltinSprite::Skull: return SkullShape(p);
    case BuiltinSprite::Coin: return CoinShape(p, pixel);
  }
  // A value outside the enum draws as fully transparent.
  return {1.0f};
}

}  // namespace

std::string_view BuiltinSpriteName(BuiltinSprite sprite) {
  switch (sprite) {
    case BuiltinSprite::White: return "white";
    case BuiltinSprite::Circle: return "circle";
    case BuiltinSprite::Ring: return "ring";
    case BuiltinSprite::RoundedBox: return "rounded_box";
    case BuiltinSprite::Star: return "star";
    case BuiltinSprite::Lock: return "lock";
    case BuiltinSprite::Crown: return "crown";
    case BuiltinSprite::Skull: return "skull";
    case BuiltinSprite::Coin: return "coin";
  }
  return "";
}

Image MakeBuiltinSprite(BuiltinSprite sprite, int size) {
  // Also catches zero and negative sizes, which would break the division below; the image can thus
  // be larger than asked for.
  size = std::max(size, 4);
  Image image(size, size);
  const float pixel = 2.0f / static_cast<float>(size);  // one pixel in shape units
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Samples pixel centres and flips Y, as row 0 is the top. At size 4 a pixel is 0.5 units, so
      // pixel (0, 0) samples (-0.75, 0.75).
      const glm::vec2 p((static_cast<float>(x) + 0.5f) * pixel - 1.0f, 1.0f - (static_cast<float>(y) + 0.5f) * pixel);
      const Sample s = SampleShape(sprite, p, pixel);
      // An edge through the pixel centre gives half coverage. It goes into alpha alone; the grey
      // is not multiplied by it, so edges do not darken.
      const float coverage = std::clamp(0.5f - s.distance / pixel, 0.0f, 1.0f);
      const auto grey = static_cast<std::uint8_t>(std::lround(std::clamp(s.shade, 0.0f, 1.0f) * 255.0f));
      image.SetPixel(x, y, {grey, grey, grey, static_cast<std::uint8_t>(std::lround(coverage * 255.0f))});
    }
  }
  return image;
}

}  // namespace tr
