/*
 * Builds a complete frame from fixed numbers plus the time, keeping no state between calls, so
 * equal arguments give an equal picture. The course runs along +Z with y = 0 as its running
 * surface, and the camera starts behind it, looking forward and down. Small helpers append to the
 * frame's mesh and interface lists, while the coins go straight to the sprite list. Interface
 * items are added background first, so a panel precedes the icon or text that sits on it.
 */
#include "platform/window/SampleCourse.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace tr {

namespace {

// Splits 0xRRGGBB into channels from 0 to 1 with no gamma conversion: 0xFFA6C9 becomes about (1.0,
// 0.651, 0.788).
glm::vec4 Rgb(int hex, float alpha = 1.0f) {
  return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
          static_cast<float>(hex & 0xFF) / 255.0f, alpha};
}

// The matrices apply from right to left: scale, then rotation, then translation. The scale
// therefore acts along the mesh's own axes, and a part turns about its own origin rather than the
// world's. The default quaternion is the identity, with w given first.
glm::mat4 Place(glm::vec3 position, glm::vec3 scale, glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
  return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1.0f), scale);
}

// The axis may have any length except zero, which cannot be normalised.
glm::quat Turn(float degrees, glm::vec3 axis) { return glm::angleAxis(glm::radians(degrees), glm::normalize(axis)); }

void Add(RenderFrame& frame, MeshKind kind, const glm::mat4& model, glm::vec4 colour, bool shadow = true) {
  frame.meshes.push_back(MeshDraw{kind, model, colour, shadow});
}

// A runner of simple parts, standing on y = `ground` and facing +Z.
void AddRunner(RenderFrame& frame, glm::vec3 feet, glm::vec4 colour, float stride) {
  const glm::vec4 skin = Rgb(0xFFE0C2);
  Add(frame, MeshKind::Capsule, Place(feet + glm::vec3(0.0f, 1.05f, 0.0f), {0.55f, 0.42f, 0.45f}), colour);
  Add(frame, MeshKind::Sphere, Place(feet + glm::vec3(0.0f, 1.72f, 0.0f), glm::vec3(0.5f)), skin);
  for (const float side : {-1.0f, 1.0f}) {
    // The sign of side makes the two legs swing in opposition, and each arm gets the negated angle
    // of the leg on its side. At a stride of pi/2 the leg at +X is turned by 30 degrees, the other
    // leg by -30, and the arm at +X by -30.
    const float swing = std::sin(stride) * 30.0f * side;
    // Darkening by 0.8 also scales alpha, so 0.2 is added back: an opaque shirt gives 0.8 + 0.2 =
    // 1.
    Add(frame, MeshKind::Capsule,
        Place(feet + glm::vec3(0.2f * side, 0.38f, 0.0f), {0.2f, 0.2f, 0.2f}, Turn(swing, {1, 0, 0})),
        colour * 0.8f + glm::vec4(0, 0, 0, 0.2f));
    Add(frame, MeshKind::Capsule,
        Place(feet + glm::vec3(0.36f * side, 1.1f, 0.0f), {0.16f, 0.2f, 0.16f}, Turn(-swing, {1, 0, 0})), skin);
  }
}

void AddHammer(RenderFrame& frame, glm::vec3 base, float angle) {
  Add(frame, MeshKind::Cylinder, Place(base + glm::vec3(0.0f, 1.5f, 0.0f), {0.35f, 1.5f, 0.35f}), Rgb(0x8D6E63));
  Add(frame, MeshKind::Box, Place(base + glm::vec3(0.0f, 3.1f, 0.0f), {0.6f, 0.5f, 0.6f}), Rgb(0x5D4037));
  // At angle 0 the arm points along +X, and positive angles turn it towards -Z.
  const glm::quat swing = Turn(angle, {0, 1, 0});
  const glm::vec3 arm = swing * glm::vec3(1.6f, 0.0f, 0.0f);
  // The bar is centred halfway along the arm. Its quaternion first lays the upright cylinder along
  // X and then swings it, so its length follows the arm. The head below sits at the full arm
  // length and gets only the swing, which keeps it upright.
  Add(frame, MeshKind::Cylinder,
      Place(base + glm::vec3(0.0f, 3.1f, 0.0f) + arm * 0.5f, {0.18f, 0.8f, 0.18f}, swing * Turn(90.0f, {0, 0, 1})),
      Rgb(0xBDBDBD));
  Add(frame, MeshKind::Cylinder, Place(base + glm::vec3(0.0f, 3.1f, 0.0f) + arm, {0.9f, 0.55f, 0.9f}, swing),
      Rgb(0xFF5252));
}

void AddRect(RenderFrame& frame, PixelRect rect, glm::vec4 colour, float radius = 0.0f, SpriteId sprite = kNoSprite,
             float fill = 1.0f) {
  UiRect ui;
  ui.rect = rect;
  ui.colour = colour;
  ui.cornerRadius = radius;
  ui.sprite = sprite;
  ui.fill = fill;
  frame.ui.emplace_back(ui);
}

void AddText(RenderFrame& frame, std::string text, PixelRect rect, float size, glm::vec4 colour,
             TextAlign align = TextAlign::Centre) {
  UiText ui;
  ui.text = std::move(text);
  ui.rect = rect;
  ui.pixelSize = size;
  ui.colour = colour;
  ui.align = align;
  ui.shadowColour = glm::vec4(0.1f, 0.05f, 0.3f, 0.45f);
  // The shadow drops by 8% of the text size but at least 2 px: size 22 would give 1.76 and is
  // raised to 2, while size 46 gives 3.68.
  ui.shadowOffset = glm::vec2(0.0f, std::max(2.0f, size * 0.08f));
  frame.ui.emplace_back(ui);
}

}  // namespace

RenderFrame BuildSampleCourse(glm::ivec2 surfaceSize, const SpriteRegistry& sprites, float time) {
  RenderFrame frame;
  frame.camera.position = {0.0f, 7.5f, -9.0f};
  frame.camera.rotation = Turn(24.0f, {1, 0, 0});
  frame.camera.fovY = 58.0f;
  frame.light.direction = {-0.45f, -1.0f, 0.35f};

  // Lanes in pastel tiles, with a gap before the second half.
  const std::array<glm::vec4, 4> tiles{Rgb(0xFFA6C9), Rgb(0x9ED2FF), Rgb(0xB5E8A0), Rgb(0xFFD59A)};
  // Each segment covers 8 units from z to z + 8. Skipping segment 6 leaves the stretch from 48 to
  // 56 open.
  for (int segment = -2; segment < 14; ++segment) {
    const float z = static_cast<float>(segment) * 8.0f;
    if (segment == 6) continue;
    for (int lane = 0; lane < 4; ++lane) {
      // Centres the four lanes on x = 0, at -2.7, -0.9, 0.9 and 2.7. The runners further down use
      // the same formula and must stay in step with it.
      const float x = (static_cast<float>(lane) - 1.5f) * 1.8f;
      // Adding the segment shifts the colours by one lane per row. The 8 keeps the sum positive:
      // segment -2 and lane 0 give 6 % 4 = 2, whereas -2 % 4 would be negative and become a huge
      // index.
      const glm::vec4 colour = tiles[static_cast<std::size_t>((lane + segment + 8) % 4)];
      Add(frame, MeshKind::Box, Place({x, -0.5f, z + 4.0f}, {1.8f, 1.0f, 8.0f}), colour);
    }
    // Low side rails.
    for (const float side : {-1.0f, 1.0f}) {
      Add(frame, MeshKind::Box, Place({side * 3.85f, -0.2f, z + 4.0f}, {0.3f, 0.6f, 7.9f}), Rgb(0xFFFFFF));
    }
  }
  // A ramp over the gap, hammers and a sweeping bar.
  Add(frame, MeshKind::Ramp, Place({0.0f, 0.4f, 44.0f}, {7.0f, 0.8f, 3.0f}), Rgb(0xFFD166));
  // The angle sways between -20 and 60 degrees, so this arm reaches from the left post towards the
  // lanes. The next hammer stands on the right and sways between 160 and 240, which points it back
  // towards -X.
  AddHammer(frame, {-4.6f, 0.0f, 18.0f}, 40.0f * std::sin(time) + 20.0f);
  AddHammer(frame, {4.6f, 0.0f, 30.0f}, 200.0f - 40.0f * std::sin(time));
  // The spin about X is applied before the quarter turn about Z, which carries that axis to the
  // vertical. The result is a lying bar that sweeps around its hub rather than rolling, at 60
  // degrees per second or one round in 6 s.
  Add(frame, MeshKind::Cylinder,
      Place({0.0f, 0.6f, 12.0f}, {0.35f, 3.6f, 0.35f}, Turn(90.0f, {0, 0, 1}) * Turn(time * 60.0f, {1, 0, 0})),
      Rgb(0x7B61FF));
  Add(frame, MeshKind::Cylinder, Place({0.0f, 0.3f, 12.0f}, {0.8f, 0.3f, 0.8f}), Rgb(0x4B3BBF));
  for (int i = 0; i < 3; ++i) {
    // The absolute value makes the boxes rebound from their lowest point instead of passing below
    // it. They rise by up to 1.2, and the offset of one radian per box keeps them out of step.
    const float bounce = std::abs(std::sin(time * 2.0f + static_cast<float>(i))) * 1.2f;
    Add(frame, MeshKind::Box,
        Place({(static_cast<float>(i) - 1.0f) * 2.4f, 0.7f + bounce, 24.0f}, glm::vec3(1.4f),
              Turn(15.0f * static_cast<float>(i), {0, 1, 0})),
        Rgb(0x00BBF9));
  }
  Add(frame, MeshKind::Sphere, Place({-1.8f, 1.2f, 60.0f}, glm::vec3(2.4f)), Rgb(0xF15BB5));
  Add(frame, MeshKind::Sphere, Place({2.2f, 1.2f, 70.0f}, glm::vec3(2.4f)), Rgb(0x00F5D4));

  // Finish arch with a chequered banner.
  for (const float side : {-1.0f, 1.0f}) {
    Add(frame, MeshKind::Cylinder, Place({side * 4.2f, 2.5f, 100.0f}, {0.5f, 2.5f, 0.5f}), Rgb(0xFFFFFF));
  }
  // Twelve blocks spaced by their own width of 0.7 have centres from -3.85 to 3.85, so the
  // banner's ends reach x = -4.2 and 4.2, the centres of the posts.
  for (int i = 0; i < 12; ++i) {
    const glm::vec4 colour = i % 2 == 0 ? Rgb(0x222222) : Rgb(0xFFFFFF);
    Add(frame, MeshKind::Box, Place({(static_cast<float>(i) - 5.5f) * 0.7f, 5.0f, 100.0f}, {0.7f, 0.7f, 0.3f}), colour);
  }

  // Runners in saturated colours.
  const std::array<glm::vec4, 4> shirts{Rgb(0xFF3B30), Rgb(0x007AFF), Rgb(0xFFCC00), Rgb(0x34C759)};
  const std::array<float, 4> ahead{3.0f, 5.5f, 2.0f, 6.5f};
  for (int lane = 0; lane < 4; ++lane) {
    // The stride phase advances 8 radians per second, about 0.79 s for a full cycle, and the lane
    // number offsets it so that the runners do not step in unison.
    AddRunner(frame, {(static_cast<float>(lane) - 1.5f) * 1.8f, 0.0f, ahead[static_cast<std::size_t>(lane)]},
              shirts[static_cast<std::size_t>(lane)], time * 8.0f + static_cast<float>(lane));
  }

  // Sea far below and a few clouds, softened by the fog.
  Add(frame, MeshKind::Plane, Place({0.0f, -12.0f, 100.0f}, {60.0f, 1.0f, 60.0f}), Rgb(0x7FD1F7), false);
  for (int i = 0; i < 6; ++i) {
    // Even clouds go left and odd ones right, each further out than the last: -18, 21, -24, 27,
    // -30, 33. Like the sea, they are left out of the shadow casters.
    const float x = (i % 2 == 0 ? -1.0f : 1.0f) * (18.0f + static_cast<float>(i) * 3.0f);
    const glm::vec3 centre(x, 4.0f + static_cast<float>(i % 3) * 3.0f, 40.0f + static_cast<float>(i) * 25.0f);
    for (int puff = 0; puff < 3; ++puff) {
      Add(frame, MeshKind::Sphere,
          Place(centre + glm::vec3(static_cast<float>(puff) * 2.2f - 2.2f, puff == 1 ? 0.8f : 0.0f, 0.0f),
                glm::vec3(puff == 1 ? 4.0f : 3.0f)),
          Rgb(0xFFFFFF), false);
    }
  }

  // Coins to collect, as billboards.
  for (int i = 0; i < 6; ++i) {
    SpriteDraw coin;
    // Since i % 3 is 0, 1 or 2, x becomes -0.9, 0.9 or 2.7, the centres of the three rightmost
    // lanes. Successive coins are 5 units apart along the course.
    coin.position = {1.8f * (static_cast<float>(i % 3) - 1.0f) + 0.9f, 1.0f, 14.0f + static_cast<float>(i) * 5.0f};
    coin.size = glm::vec2(0.9f);
    coin.colour = Rgb(0xFFC83D);
    coin.sprite = sprites.Builtin(BuiltinSprite::Coin);
    frame.sprites.push_back(coin);
  }

  // Interface: level bar, coins, the player's name over the runner, the hint.
  const auto w = static_cast<float>(surfaceSize.x);
  const auto h = static_cast<float>(surfaceSize.y);
  // Every length scales with the width alone, so a 1080 px surface doubles them all. Items near
  // the bottom are measured up from h, and a taller surface just widens the space between the two
  // groups.
  const float unit = w / 540.0f;  // the layout is made for a 540 px wide screen
  const float barWidth = 300.0f * unit;
  const float barY = 46.0f * unit;
  const float barLeft = (w - barWidth) * 0.5f;
  // A corner radius of half the height rounds the ends fully. The coloured bar added next is inset
  // by 3 on every side, leaving a height of 16 and so a radius of 8.
  AddRect(frame, {barLeft, barY, barWidth, 22.0f * unit}, Rgb(0xFFFFFF, 0.85f), 11.0f * unit);
  AddRect(frame, {barLeft + 3.0f * unit, barY + 3.0f * unit, barWidth - 6.0f * unit, 16.0f * unit}, Rgb(0xFF5FA2),
          8.0f * unit, kNoSprite, 0.45f);
  for (const float side : {-1.0f, 1.0f}) {
    // Puts a disc at each end of the bar, 172 units from the middle. At 540 px wide the left one
    // spans 74 to 122 and overlaps the bar, which begins at 120, by 2. The offset of -13 lines up
    // the centres: -13 + 24 = 11, half the bar's height.
    const float cx = w * 0.5f + side * (barWidth * 0.5f + 22.0f * unit);
    AddRect(frame, {cx - 24.0f * unit, barY - 13.0f * unit, 48.0f * unit, 48.0f * unit},
            side < 0.0f ? Rgb(0xFF5FA2) : Rgb(0xFFFFFF), 0.0f, sprites.Builtin(BuiltinSprite::Circle));
    AddText(frame, side < 0.0f ? "12" : "13", {cx - 24.0f * unit, barY - 13.0f * unit, 48.0f * unit, 48.0f * unit},
            22.0f * unit, side < 0.0f ? Rgb(0xFFFFFF) : Rgb(0xFF5FA2));
  }
  // Anchored to the right edge: 150 less the width of 134 leaves a margin of 16, the same as the
  // button on the left. The coin icon sits 4 units inside the panel.
  AddRect(frame, {w - 150.0f * unit, 100.0f * unit, 134.0f * unit, 44.0f * unit}, Rgb(0x000000, 0.25f), 22.0f * unit);
  AddRect(frame, {w - 146.0f * unit, 104.0f * unit, 36.0f * unit, 36.0f * unit}, Rgb(0xFFC83D), 0.0f,
          sprites.Builtin(BuiltinSprite::Coin));
  AddText(frame, "1250", {w - 104.0f * unit, 100.0f * unit, 84.0f * unit, 44.0f * unit}, 26.0f * unit, Rgb(0xFFFFFF),
          TextAlign::Left);
  AddRect(frame, {16.0f * unit, 100.0f * unit, 44.0f * unit, 44.0f * unit}, Rgb(0xFFFFFF, 0.9f), 12.0f * unit);
  // The button spans 16 to 60, so its centre is 38. The two strokes are centred at 31 and 45, each
  // 6 wide.
  for (const float bar : {-1.0f, 1.0f}) {
    AddRect(frame, {38.0f * unit + bar * 7.0f * unit - 3.0f * unit, 111.0f * unit, 6.0f * unit, 22.0f * unit},
            Rgb(0x7B61FF), 3.0f * unit);
  }
  AddText(frame, "Player One, the Unstoppable Runner",
          {w * 0.5f - 150.0f * unit, 160.0f * unit, 300.0f * unit, 34.0f * unit}, 22.0f * unit, Rgb(0xFFFFFF));
  AddText(frame, "HOLD TO RUN", {0.0f, h - 190.0f * unit, w, 60.0f * unit}, 46.0f * unit, Rgb(0xFFFFFF));
  AddRect(frame, {w * 0.5f - 30.0f * unit, h - 120.0f * unit, 60.0f * unit, 60.0f * unit}, Rgb(0xFFFFFF, 0.9f), 0.0f,
          sprites.Builtin(BuiltinSprite::Ring));
  const std::array<BuiltinSprite, 4> icons{BuiltinSprite::Star, BuiltinSprite::Crown, BuiltinSprite::Lock,
                                           BuiltinSprite::Skull};
  const std::array<glm::vec4, 4> iconColours{Rgb(0xFFD60A), Rgb(0xFFB703), Rgb(0x9B5DE5), Rgb(0x3A3A3A)};
  // Steps of 52 with icons 44 wide leave gaps of 8. The colours are read with the same index, so
  // both arrays must keep the same length.
  for (std::size_t i = 0; i < icons.size(); ++i) {
    const float x = 16.0f * unit + static_cast<float>(i) * 52.0f * unit;
    AddRect(frame, {x, h - 58.0f * unit, 44.0f * unit, 44.0f * unit}, iconColours[i], 0.0f, sprites.Builtin(icons[i]));
  }
  return frame;
}

}  // namespace tr
