/*
 * Draws interface symbols as white square images with the shape in the alpha channel. A symbol is
 * a signed distance, built from primitives that are joined with Union, cut with Subtract and
 * thickened by subtracting a width. DrawShapeSprite walks the pixels, maps each to shape units and
 * asks Distance, which picks the symbol's function; the result becomes the pixel's coverage.
 * Shapes that Distance does not draw give no image. Nothing is stored between calls.
 */
#include "platform/graphics/ShapeSprites.h"

#include "platform/render/ShapeDistance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>

namespace tr {

namespace {

// Every shape lives in [-1, 1]^2 with +Y up; a shape is its signed distance in those units (negative
// inside).
constexpr float kPi = 3.14159265358979f;

using shape::Box;
using shape::Circle;
using shape::Polygon;
using shape::Segment;
using shape::Subtract;
using shape::Union;

// A thick polyline through the points, round at the joints and ends.
float Stroke(glm::vec2 p, std::span<const glm::vec2> points, float halfWidth) {
  // Starts far away, so fewer than two points give an empty shape rather than a filled one.
  float d = 1e9f;
  for (std::size_t i = 1; i < points.size(); ++i) d = std::min(d, Segment(p, points[i - 1], points[i]));
  return d - halfWidth;
}

// Distance to a circular arc that starts at `start` radians and sweeps `sweep` counter-clockwise.
float Arc(glm::vec2 p, glm::vec2 centre, float radius, float start, float sweep) {
  const glm::vec2 d = p - centre;
  float angle = std::atan2(d.y, d.x) - start;
  // Wraps the angle into one turn from the arc's start. With the start at 90 degrees, a point at 0
  // degrees gives -90, which becomes 270.
  angle -= std::floor(angle / (2.0f * kPi)) * 2.0f * kPi;
  if (angle <= sweep) return std::abs(glm::length(d) - radius);
  // Past the sweep the nearest point is one of the two ends. The result is never negative, so
  // callers subtract a half-width to get a filled band.
  const glm::vec2 a = centre + radius * glm::vec2(std::cos(start), std::sin(start));
  const glm::vec2 b = centre + radius * glm::vec2(std::cos(start + sweep), std::sin(start + sweep));
  return std::min(glm::length(p - a), glm::length(p - b));
}

glm::vec2 Rotate(glm::vec2 p, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

float Heart(glm::vec2 p) {
  // Lowering the sample point raises the drawing: the lobes' top at 0.74 and the tip at -0.86
  // become 0.80 and -0.80, centred.
  p.y -= 0.06f;
  static constexpr std::array<glm::vec2, 4> point{{{-0.86f, 0.12f}, {0.0f, -0.86f}, {0.86f, 0.12f}, {0.0f, 0.4f}}};
  return Union(Union(Circle(p, {-0.42f, 0.28f}, 0.46f), Circle(p, {0.42f, 0.28f}, 0.46f)), Polygon(p, point));
}

// A chevron pointing left; the other arrows are it turned.
float Chevron(glm::vec2 p) {
  static constexpr std::array<glm::vec2, 3> line{{{0.32f, 0.72f}, {-0.32f, 0.0f}, {0.32f, -0.72f}}};
  return Stroke(p, line, 0.2f);
}

float Runner(glm::vec2 p) {
  static constexpr std::array<glm::vec2, 3> frontArm{{{0.1f, 0.3f}, {0.38f, 0.1f}, {0.62f, 0.3f}}};
  static constexpr std::array<glm::vec2, 3> backArm{{{0.08f, 0.3f}, {-0.24f, 0.2f}, {-0.42f, -0.04f}}};
  static constexpr std::array<glm::vec2, 3> frontLeg{{{-0.08f, -0.14f}, {0.32f, -0.38f}, {0.3f, -0.86f}}};
  static constexpr std::array<glm::vec2, 3> backLeg{{{-0.08f, -0.14f}, {-0.3f, -0.52f}, {-0.72f, -0.58f}}};
  float d = Circle(p, {0.24f, 0.66f}, 0.2f);
  d = Union(d, Segment(p, {0.12f, 0.36f}, {-0.08f, -0.14f}) - 0.15f);
  d = Union(d, Stroke(p, frontArm, 0.09f));
  d = Union(d, Stroke(p, backArm, 0.09f));
  d = Union(d, Stroke(p, frontLeg, 0.11f));
  return Union(d, Stroke(p, backLeg, 0.11f));
}

float Check(glm::vec2 p) {
  static constexpr std::array<glm::vec2, 3> line{{{-0.62f, 0.02f}, {-0.18f, -0.45f}, {0.66f, 0.52f}}};
  return Stroke(p, line, 0.16f);
}

float Cross(glm::vec2 p, glm::vec2 centre, float half, float halfWidth) {
  // The width comes off after the union, so both bars share it; with half 0.6 and halfWidth 0.16
  // the cross reaches 0.76 each way.
  return Union(Segment(p, centre + glm::vec2(-half, -half), centre + glm::vec2(half, half)),
               Segment(p, centre + glm::vec2(-half, half), centre + glm::vec2(half, -half))) -
         halfWidth;
}

float Gear(glm::vec2 p) {
  float d = Circle(p, {0.0f, 0.0f}, 0.62f);
  for (int i = 0; i < 8; ++i) {
    // Turns the sample back instead of turning the tooth: for i = 2 a point straight up lands on
    // the +X axis, where the one tooth is defined.
    const glm::vec2 q = Rotate(p, -static_cast<float>(i) * kPi / 4.0f);
    d = Union(d, Box(q, {0.74f, 0.0f}, {0.2f, 0.15f}, 0.04f));
  }
  return Subtract(d, Circle(p, {0.0f, 0.0f}, 0.26f));
}

float SpeakerBody(glm::vec2 p) {
  static constexpr std::array<glm::vec2, 4> cone{{{-0.42f, 0.26f}, {0.04f, 0.64f}, {0.04f, -0.64f}, {-0.42f, -0.26f}}};
  return Union(Box(p, {-0.56f, 0.0f}, {0.2f, 0.26f}, 0.05f), Polygon(p, cone) - 0.02f);
}

float Speaker(glm::vec2 p) {
  p.x += 0.02f;
  float d = SpeakerBody(p);
  d = Union(d, Arc(p, {0.04f, 0.0f}, 0.4f, -0.85f, 1.7f) - 0.075f);
  return Union(d, Arc(p, {0.04f, 0.0f}, 0.7f, -0.85f, 1.7f) - 0.075f);
}

float SpeakerOff(glm::vec2 p) {
  p.x += 0.06f;
  return Union(SpeakerBody(p), Cross(p, {0.54f, 0.0f}, 0.26f, 0.08f));
}

float Music(glm::vec2 p) {
  static constexpr std::array<glm::vec2, 4> beam{{{-0.26f, 0.62f}, {0.7f, 0.8f}, {0.7f, 0.56f}, {-0.26f, 0.38f}}};
  p.y += 0.04f;
  float d = Union(Circle(p, {-0.38f, -0.56f}, 0.23f), Circle(p, {0.46f, -0.4f}, 0.23f));
  d = Union(d, Box(p, {-0.2f, 0.03f}, {0.065f, 0.6f}));
  d = Union(d, Box(p, {0.64f, 0.19f}, {0.065f, 0.6f}));
  return Union(d, Polygon(p, beam));
}

float MusicOff(glm::vec2 p) {
  const float slash = Segment(p, {-0.78f, 0.78f}, {0.78f, -0.78f});
  // Clears a band 0.17 either side of the slash first, then draws the slash 0.08 either side,
  // leaving a gap of 0.09 between it and the note.
  return Union(Subtract(Music(p), slash - 0.17f), slash - 0.08f);
}

float Play(glm::vec2 p) {
  static constexpr std::array<glm::vec2, 3> triangle{{{-0.42f, 0.66f}, {0.7f, 0.0f}, {-0.42f, -0.66f}}};
  return Polygon(p, triangle) - 0.08f;
}

float Pause(glm::vec2 p) {
  return Union(Box(p, {-0.32f, 0.0f}, {0.17f, 0.68f}, 0.07f), Box(p, {0.32f, 0.0f}, {0.17f, 0.68f}, 0.07f));
}

float Home(glm::vec2 p) {
  static constexpr std::array<glm::vec2, 3> roof{{{-0.9f, 0.04f}, {0.0f, 0.84f}, {0.9f, 0.04f}}};
  const float house = Union(Polygon(p, roof) - 0.04f, Box(p, {0.0f, -0.4f}, {0.6f, 0.5f}, 0.05f));
  // The door's lower edge, -0.6 - 0.3, matches the wall's, -0.4 - 0.5, so the opening reaches the
  // ground.
  return Subtract(house, Box(p, {0.0f, -0.6f}, {0.16f, 0.3f}, 0.04f));
}

float Retry(glm::vec2 p) {
  static constexpr std::array<glm::vec2, 3> head{{{0.32f, 0.6f}, {-0.08f, 0.94f}, {-0.08f, 0.26f}}};
  // Sweeps about 292 degrees counter-clockwise from the top, which leaves a gap of about 68
  // degrees at the upper right for the arrowhead to point into.
  const float arc = Arc(p, {0.0f, 0.0f}, 0.6f, kPi * 0.5f, kPi * 1.62f) - 0.14f;
  return Union(arc, Polygon(p, head));
}

float Trophy(glm::vec2 p) {
  static constexpr std::array<glm::vec2, 8> cup{{{-0.56f, 0.8f},
                                                 {0.56f, 0.8f},
                                                 {0.5f, 0.32f},
                                                 {0.3f, 0.02f},
                                                 {0.1f, -0.1f},
                                                 {-0.1f, -0.1f},
                                                 {-0.3f, 0.02f},
                                                 {-0.5f, 0.32f}}};
  float d = Polygon(p, cup);
  d = Union(d, Arc(p, {-0.52f, 0.48f}, 0.24f, kPi * 0.5f, kPi) - 0.07f);
  d = Union(d, Arc(p, {0.52f, 0.48f}, 0.24f, -kPi * 0.5f, kPi) - 0.07f);
  d = Union(d, Box(p, {0.0f, -0.32f}, {0.1f, 0.24f}));
  d = Union(d, Box(p, {0.0f, -0.56f}, {0.28f, 0.07f}, 0.02f));
  return Union(d, Box(p, {0.0f, -0.74f}, {0.44f, 0.12f}, 0.04f));
}

float Hand(glm::vec2 p) {
  float d = Box(p, {0.08f, -0.4f}, {0.42f, 0.42f}, 0.18f);
  d = Union(d, Box(p, {-0.16f, 0.26f}, {0.13f, 0.52f}, 0.13f));  // the pointing finger
  // Centred on the palm's upper edge at 0.02, so only the upper half of each shows as a curled
  // finger.
  for (const float x : {0.1f, 0.32f}) d = Union(d, Circle(p, {x, 0.02f}, 0.13f));
  return Union(d, Segment(p, {-0.36f, -0.32f}, {-0.66f, -0.02f}) - 0.12f);  // thumb
}

float Flag(glm::vec2 p) {
  static constexpr std::array<glm::vec2, 4> cloth{{{-0.5f, 0.82f}, {0.76f, 0.6f}, {0.76f, -0.02f}, {-0.5f, 0.14f}}};
  float d = Box(p, {-0.58f, -0.02f}, {0.065f, 0.86f}, 0.03f);
  d = Union(d, Polygon(p, cloth) - 0.03f);
  return Union(d, Box(p, {-0.58f, -0.86f}, {0.22f, 0.06f}, 0.03f));
}

float Triangle(glm::vec2 p) {
  static constexpr std::array<glm::vec2, 3> v{{{0.0f, 0.74f}, {0.82f, -0.68f}, {-0.82f, -0.68f}}};
  return Polygon(p, v) - 0.06f;
}

float Diamond(glm::vec2 p) {
  static constexpr std::array<glm::vec2, 4> v{{{0.0f, 0.92f}, {0.7f, 0.0f}, {0.0f, -0.92f}, {-0.7f, 0.0f}}};
  return Polygon(p, v);
}

// The distance for a shape, or nullopt when this file does not draw it.
std::optional<float> Distance(SpriteShape shape, glm::vec2 p) {
  switch (shape) {
    case SpriteShape::Heart: return Heart(p);
    case SpriteShape::ArrowLeft: return Chevron(p);
    case SpriteShape::ArrowRight: return Chevron({-p.x, p.y});
    // Swapping the axes turns the arrow: the up arrow's tip at (0, 0.32) maps to (-0.32, 0), the
    // chevron's own tip.
    case SpriteShape::ArrowUp: return Chevron({-p.y, p.x});
    case SpriteShape::ArrowDown: return Chevron({p.y, p.x});
    case SpriteShape::Runner: return Runner(p);
    case SpriteShape::Check: return Check(p);
    case SpriteShape::Cross: return Cross(p, {0.0f, 0.0f}, 0.6f, 0.16f);
    case SpriteShape::Gear: return Gear(p);
    case SpriteShape::Speaker: return Speaker(p);
    case SpriteShape::SpeakerOff: return SpeakerOff(p);
    case SpriteShape::Music: return Music(p);
    case SpriteShape::MusicOff: return MusicOff(p);
    case SpriteShape::Play: return Play(p);
    case SpriteShape::Pause: return Pause(p);
    case SpriteShape::Home: return Home(p);
    case SpriteShape::Retry: return Retry(p);
    case SpriteShape::Trophy: return Trophy(p);
    case SpriteShape::Hand: return Hand(p);
    case SpriteShape::Flag: return Flag(p);
    case SpriteShape::Triangle: return Triangle(p);
    case SpriteShape::Diamond: return Diamond(p);
    // Listed rather than covered by a default, so compilers that check enum switches can point at
    // a newly added shape.
    case SpriteShape::Rect:
    case SpriteShape::RoundedRect:
    case SpriteShape::Circle:
    case SpriteShape::Ring:
    case SpriteShape::Star:
    case SpriteShape::Lock:
    case SpriteShape::Crown:
    case SpriteShape::Skull:
    case SpriteShape::Coin: return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::optional<Image> DrawShapeSprite(SpriteShape shape, int size) {
  // Whether a shape is drawn does not depend on the point, so one probe settles it before the
  // image is made, and the dereference in the loop always has a value.
  if (!Distance(shape, glm::vec2(0.0f))) return std::nullopt;
  // Also keeps zero and negative sizes out of the division; the image can be larger than asked.
  size = std::max(size, 4);
  Image image(size, size);
  const float pixel = 2.0f / static_cast<float>(size);  // one pixel in shape units
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Samples pixel centres, with row 0 at the top: at size 4 the first is (-0.75, 0.75).
      const glm::vec2 p((static_cast<float>(x) + 0.5f) * pixel - 1.0f, 1.0f - (static_cast<float>(y) + 0.5f) * pixel);
      // A ramp one pixel wide, centred on the outline: distance 0 gives 0.5, half a pixel inside
      // gives 1, half a pixel outside gives 0.
      const float coverage = std::clamp(0.5f - *Distance(shape, p) / pixel, 0.0f, 1.0f);
      // White even where alpha is 0, so blending between neighbours brings in no dark fringe.
      image.SetPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(coverage * 255.0f))});
    }
  }
  return image;
}

}  // namespace tr
