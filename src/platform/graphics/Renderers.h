// What a scene object looks like, as plain data for the renderer: a procedural mesh with a material
// (MeshRenderer), the skin of a bone-part figure (SkinnedMeshRenderer: every MeshRenderer below it with
// useSkin takes its colours), a flat sprite in the world (SpriteRenderer), the main camera's lens and sky
// (Camera) and the sun (SunLight).
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/graphics/Material.h"

namespace tr {

struct Sprite;

// The procedural meshes a MeshRenderer can show (the renderer's own mesh list may differ).
enum class MeshShape { Box, Sphere, Capsule, Cylinder, Ramp, Plane, Cone, Torus };
constexpr std::array<std::string_view, 8> EnumNames(MeshShape) {
  return {"Box", "Sphere", "Capsule", "Cylinder", "Ramp", "Plane", "Cone", "Torus"};
}

class SkinnedMeshRenderer;

class MeshRenderer : public Component {
 public:
  MeshShape mesh = MeshShape::Box;
  glm::vec3 size{1.0f};                      // mesh size in the object's local space (before its scale), units
  glm::vec3 offset{0.0f};                    // mesh centre in the object's local space, units
  std::shared_ptr<const Material> material;  // "_Color" is the surface colour
  Color color{1.0f};                         // used when there is no material
  bool useSkin = false;                      // take the colours of the SkinnedMeshRenderer above (a runner's body part)
  bool accent = false;                       // with useSkin: "_ColorHigh" instead of "_Color"
  bool castShadows = true;
  float fade = 1.0f;  // multiplies the drawn alpha; set by code (what stands between camera and player)

  static void Describe(TypeBuilder<MeshRenderer>& t);

  // The colour to draw with now.
  Color DrawColor() const;
  SkinnedMeshRenderer* skin() const;

 private:
  mutable Ref<SkinnedMeshRenderer> skin_;
  mutable bool skinSearched_ = false;
};

class SkinnedMeshRenderer : public Component {
 public:
  std::shared_ptr<const Material> material;  // the skin; body parts draw with its colours

  static void Describe(TypeBuilder<SkinnedMeshRenderer>& t);
  void SetMaterial(std::shared_ptr<const Material> m) { material = std::move(m); }
};

class SpriteRenderer : public Component {
 public:
  std::shared_ptr<const Sprite> sprite;
  Color color{1.0f};
  glm::vec2 size{1.0f};    // units
  bool faceCamera = true;  // billboard

  static void Describe(TypeBuilder<SpriteRenderer>& t);
};

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees (a CameraBrain on the same object overrides it)
  float nearPlane = 0.3f;     // units
  float farPlane = 400.0f;    // units
  Color skyTop{0.35f, 0.62f, 0.95f, 1.0f};
  Color skyHorizon{0.80f, 0.90f, 1.0f, 1.0f};
  Color fogColor{0.80f, 0.90f, 1.0f, 1.0f};
  float fogStart = 60.0f;  // units
  float fogEnd = 220.0f;   // units

  static void Describe(TypeBuilder<Camera>& t);
};

// SunLight: the scene's directional light ("DirectionalLight" in data); it shines along its object's forward.
class SunLight : public Component {
 public:
  Color color{1.0f, 0.97f, 0.9f, 1.0f};
  float intensity = 1.0f;
  Color ambient{0.45f, 0.5f, 0.6f, 1.0f};
  bool shadows = true;

  static void Describe(TypeBuilder<SunLight>& t);
};

void RegisterGraphicsComponents(ComponentRegistry& registry);

}  // namespace tr
