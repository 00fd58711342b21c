// IconPainter: draws the game's icon — a runner in full stride on a sky tile, over a lane — and saves it as a
// PNG (run by the build: `tumblerun_icon_painter OUT.png [SIZE]`). Every shape is a signed distance in pixels,
// so edges are smooth at any size without supersampling.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/render/Image.h"

namespace {

using glm::vec2;
using glm::vec3;

// The icon is designed on a 256 px grid and scaled to the size asked for.
constexpr float kGrid = 256.0f;

float Circle(vec2 p, vec2 centre, float radius) { return glm::length(p - centre) - radius; }

float Capsule(vec2 p, vec2 a, vec2 b, float radius) {
  const vec2 pa = p - a;
  const vec2 ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - radius;
}

float RoundedBox(vec2 p, vec2 centre, vec2 halfSize, float radius) {
  const vec2 q = glm::abs(p - centre) - halfSize + vec2(radius);
  return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// A limb of two segments (upper and lower), joined at the middle point.
float Limb(vec2 p, vec2 a, vec2 joint, vec2 b, float radius) {
  return std::min(Capsule(p, a, joint, radius), Capsule(p, joint, b, radius * 0.92f));
}

// The runner's body, leaning into the stride; `d` grows to widen it into its outline.
struct Runner {
  vec2 head{156.0f, 58.0f};
  vec2 neck{146.0f, 86.0f};
  vec2 hip{120.0f, 144.0f};
  vec2 frontElbow{172.0f, 112.0f}, frontHand{194.0f, 86.0f};
  vec2 backElbow{106.0f, 116.0f}, backHand{80.0f, 136.0f};
  vec2 frontKnee{158.0f, 170.0f}, frontFoot{154.0f, 214.0f};
  vec2 backKnee{98.0f, 184.0f}, backFoot{62.0f, 190.0f};

  float Body(vec2 p) const {
    float d = Circle(p, head, 23.0f);
    d = std::min(d, Capsule(p, neck, hip, 19.0f));
    d = std::min(d, Limb(p, neck + vec2(2.0f, 6.0f), frontElbow, frontHand, 10.0f));
    d = std::min(d, Limb(p, hip, frontKnee, frontFoot, 12.0f));
    return d;
  }
  // The far arm and leg, drawn behind the body in a deeper shade.
  float FarLimbs(vec2 p) const {
    return std::min(Limb(p, neck + vec2(-2.0f, 8.0f), backElbow, backHand, 10.0f),
                    Limb(p, hip, backKnee, backFoot, 12.0f));
  }
};

float Coverage(float distance, float pixel) { return std::clamp(0.5f - distance / pixel, 0.0f, 1.0f); }

struct Canvas {
  int size = 256;
  std::vector<vec3> colour;
  std::vector<float> alpha;

  explicit Canvas(int s) : size(s), colour(static_cast<std::size_t>(s * s), vec3(0.0f)), alpha(colour.size(), 0.0f) {}

  // Paints `rgb` with `opacity` wherever the shape covers the pixel, over what is there.
  template <class Shape>
  void Paint(Shape shape, vec3 rgb, float opacity = 1.0f) {
    const float scale = kGrid / static_cast<float>(size);  // grid units per pixel
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const vec2 p = (vec2(static_cast<float>(x), static_cast<float>(y)) + 0.5f) * scale;
        const float a = Coverage(shape(p), scale) * opacity;
        if (a <= 0.0f) continue;
        const std::size_t i = static_cast<std::size_t>(y * size + x);
        colour[i] = glm::mix(colour[i], rgb, a);
        alpha[i] = alpha[i] + a * (1.0f - alpha[i]);
      }
    }
  }
  template <class Shape, class Shader>
  void PaintShaded(Shape shape, Shader shader) {
    const float scale = kGrid / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const vec2 p = (vec2(static_cast<float>(x), static_cast<float>(y)) + 0.5f) * scale;
        const float a = Coverage(shape(p), scale);
        if (a <= 0.0f) continue;
        const std::size_t i = static_cast<std::size_t>(y * size + x);
        colour[i] = glm::mix(colour[i], shader(p), a);
        alpha[i] = alpha[i] + a * (1.0f - alpha[i]);
      }
    }
  }

  tr::Image ToImage() const {
    tr::Image image(size, size);
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const std::size_t i = static_cast<std::size_t>(y * size + x);
        const vec3 c = glm::clamp(colour[i], vec3(0.0f), vec3(1.0f)) * 255.0f + 0.5f;
        image.SetPixel(
            x, y,
            glm::u8vec4(static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g), static_cast<std::uint8_t>(c.b),
                        static_cast<std::uint8_t>(std::clamp(alpha[i], 0.0f, 1.0f) * 255.0f + 0.5f)));
      }
    }
    return image;
  }
};

vec3 Hex(unsigned rgb) {
  return vec3(static_cast<float>((rgb >> 16) & 0xffu), static_cast<float>((rgb >> 8) & 0xffu),
              static_cast<float>(rgb & 0xffu)) /
         255.0f;
}

void PaintIcon(Canvas& canvas) {
  const vec2 centre{128.0f, 128.0f};
  auto tile = [&](vec2 p) { return RoundedBox(p, centre, vec2(118.0f), 44.0f); };
  // The sky: bright at the top, deepening towards the lane.
  canvas.PaintShaded(tile, [](vec2 p) { return glm::mix(Hex(0x4fd8ff), Hex(0x6a4cff), p.y / kGrid); });
  // Inside the tile only from here on.
  auto inTile = [&](auto shape) { return [=](vec2 p) { return std::max(shape(p), tile(p)); }; };

  // The sun, low behind the runner.
  canvas.Paint(inTile([](vec2 p) { return Circle(p, vec2(62.0f, 58.0f), 24.0f); }), Hex(0xfff08a), 0.95f);
  // The lane: a band along the bottom with white dashes rushing past.
  canvas.Paint(inTile([](vec2 p) { return 200.0f - p.y; }), Hex(0x2fd27a));
  canvas.Paint(inTile([](vec2 p) { return 206.0f - p.y; }), Hex(0x22b566));
  for (float x : {20.0f, 84.0f, 148.0f, 212.0f}) {
    canvas.Paint(inTile([x](vec2 p) { return Capsule(p, vec2(x, 228.0f), vec2(x + 30.0f, 228.0f), 4.0f); }),
                 Hex(0xffffff), 0.9f);
  }
  // Speed lines trailing the runner.
  const float lines[][3] = {{22.0f, 104.0f, 58.0f}, {14.0f, 128.0f, 52.0f}, {26.0f, 152.0f, 54.0f}};
  for (const auto& l : lines) {
    canvas.Paint(inTile([l](vec2 p) { return Capsule(p, vec2(l[0], l[1]), vec2(l[2], l[1]), 4.5f); }), Hex(0xffffff),
                 0.75f);
  }
  // A shadow on the lane under the feet.
  canvas.Paint(
      [](vec2 p) {
        const vec2 q = (p - vec2(116.0f, 214.0f)) / vec2(62.0f, 9.0f);
        return (glm::length(q) - 1.0f) * 9.0f;
      },
      Hex(0x0b5a35), 0.45f);

  // The runner: a dark outline, the far limbs, then the body in the signature orange with a light rim.
  const Runner r;
  const vec3 ink = Hex(0x24124a);
  canvas.Paint([&](vec2 p) { return std::min(r.Body(p), r.FarLimbs(p)) - 6.0f; }, ink);
  canvas.Paint([&](vec2 p) { return r.FarLimbs(p); }, Hex(0xe0531f));
  canvas.Paint([&](vec2 p) { return r.Body(p) - 2.5f; }, ink);
  canvas.PaintShaded(
      [&](vec2 p) { return r.Body(p); },
      [](vec2 p) { return glm::mix(Hex(0xffd23a), Hex(0xff7a1a), std::clamp((p.y - 40.0f) / 180.0f, 0.0f, 1.0f)); });
  // A band across the chest, like a racing bib: the torso cut by a slab across it.
  const vec2 along = glm::normalize(r.hip - r.neck);
  const vec2 chest = glm::mix(r.neck, r.hip, 0.42f);
  auto bib = [&](vec2 p) {
    return std::max(Capsule(p, r.neck, r.hip, 19.0f), std::abs(glm::dot(p - chest, along)) - 7.0f);
  };
  canvas.Paint(bib, Hex(0xffffff), 0.95f);
  // A glint on the head.
  canvas.Paint([&](vec2 p) { return Circle(p, r.head + vec2(-7.0f, -8.0f), 7.0f); }, Hex(0xfff6d0), 0.9f);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s OUT.png [SIZE]\n", argv[0]);
    return 2;
  }
  const int size = argc == 3 ? std::atoi(argv[2]) : 256;
  if (size < 16 || size > 2048) {
    std::fprintf(stderr, "%s: SIZE must be 16 to 2048 px\n", argv[0]);
    return 2;
  }
  Canvas canvas(size);
  PaintIcon(canvas);
  std::string error;
  if (!tr::WritePng(argv[1], canvas.ToImage(), error)) {
    std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
    return 1;
  }
  return 0;
}
