// One frame of drawing as plain data: sky, fog, light, camera, meshes, world sprites and the
// interface on top. The game fills it every frame; renderers only read it.
#pragma once

#include "platform/render/SpriteId.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace tr {

// Procedural meshes, generated once by the renderer; the model matrix scales them from the
// sizes below (MeshHalfExtents() gives them in code).
enum class MeshKind : std::uint8_t {
  Box,       // 1 x 1 x 1, centred
  Sphere,    // diameter 1, centred
  Capsule,   // diameter 1, height 2 along Y, centred; the ends stay round under any scale
  Cylinder,  // diameter 1, height 2 along Y, centred
  Ramp,      // wedge in the unit box: low edge at -Z, rising to the top at +Z
  Plane,     // 10 x 10 in XZ at y = 0, facing +Y, one-sided
  Cone,      // base diameter 1 at y = -0.5, apex at y = +0.5, centred
};
inline constexpr int kMeshKindCount = 7;

struct MeshDraw {
  MeshKind kind = MeshKind::Box;
  glm::mat4 model{1.0f};   // local to world
  glm::vec4 colour{1.0f};  // RGBA 0..1; alpha below 1 draws blended after the opaque ones
  bool castsShadow = true;
};

// A textured quad in the world: a billboard when faceCamera, else a sign in its local XY plane.
struct SpriteDraw {
  glm::vec3 position{0.0f};     // world centre of the quad
  glm::vec2 size{1.0f};         // width, height, world units
  glm::vec4 colour{1.0f};       // tint, RGBA 0..1
  SpriteId sprite = kNoSprite;  // kNoSprite: a plain coloured quad
  bool faceCamera = true;
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // used when !faceCamera; seen from local -Z as upright
};

// Interface coordinates: pixels of the drawing surface (its drawable size, not screen points),
// origin at the TOP-LEFT corner, Y growing downwards.
struct PixelRect {
  float x = 0.0f;       // left, px
  float y = 0.0f;       // top, px
  float width = 0.0f;   // px
  float height = 0.0f;  // px
};

struct UiRect {
  PixelRect rect;
  glm::vec4 colour{1.0f};       // RGBA 0..1, multiplies the sprite
  SpriteId sprite = kNoSprite;  // stretched over the rect
  float fill = 1.0f;            // horizontal fill fraction 0..1 from the left edge
  float cornerRadius = 0.0f;    // px; 0 = square corners
};

enum class TextAlign : std::uint8_t { Left, Centre, Right };
enum class TextVerticalAlign : std::uint8_t { Top, Centre, Bottom };

// One line of text. Control characters are skipped; invalid UTF-8 shows as U+FFFD.
struct UiText {
  std::string text;         // UTF-8
  float pixelSize = 32.0f;  // em size, px (rounded to whole pixels)
  glm::vec4 colour{1.0f};   // RGBA 0..1
  PixelRect rect;           // the box the text is aligned in
  TextAlign align = TextAlign::Centre;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Centre;  // Centre puts capitals in the middle
  bool ellipsis = true;                                         // cut with "…" when wider than rect
  glm::vec4 shadowColour{0.0f};                                 // drop shadow under the text; alpha 0 = none
  glm::vec2 shadowOffset{0.0f, 2.0f};                           // px
};

// Interface elements draw in list order, later ones on top.
using UiElement = std::variant<UiRect, UiText>;

// World: Y up, an object's forward is local +Z and its right local +X (left-handed). A camera
// with identity rotation looks along +Z with +X to the right of the screen and +Y up.
struct RenderCamera {
  glm::vec3 position{0.0f, 3.0f, -8.0f};       // world
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // identity looks along +Z
  float fovY = 60.0f;                          // vertical field of view, degrees
  float nearPlane = 0.1f;                      // units
  float farPlane = 400.0f;                     // units
};

struct DirectionalLight {
  glm::vec3 direction{0.35f, -1.0f, 0.45f};  // the way the light travels (sun to ground); any length
  glm::vec3 colour{0.62f, 0.6f, 0.55f};      // direct light; with the ambient a sunlit top shows about its own colour
  glm::vec3 ambient{0.5f, 0.53f, 0.6f};      // light reaching surfaces facing away from the sun
  bool shadows = true;
  float shadowDistance = 45.0f;  // shadows reach this far from the camera, units
  float shadowStrength = 0.75f;  // share of direct light a shadow removes, 0..1
};

struct SkyColours {
  glm::vec3 top{0.30f, 0.62f, 1.0f};      // straight up
  glm::vec3 horizon{0.80f, 0.92f, 1.0f};  // at and below the horizon
};

struct Fog {
  bool enabled = true;
  glm::vec3 colour{0.80f, 0.92f, 1.0f};
  float start = 60.0f;  // distance from the camera where fog begins, units
  float end = 220.0f;   // distance where only fog is seen, units
};

struct RenderFrame {
  SkyColours sky;
  Fog fog;
  DirectionalLight light;
  RenderCamera camera;
  std::vector<MeshDraw> meshes;
  std::vector<SpriteDraw> sprites;
  std::vector<UiElement> ui;

  // Empties the lists but keeps their storage, for refilling every frame.
  void ClearDraws() {
    meshes.clear();
    sprites.clear();
    ui.clear();
  }
};

}  // namespace tr
