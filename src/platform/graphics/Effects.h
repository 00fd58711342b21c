// Effects components: ParticleEmitter sends a burst of particles from its object (or from a point a
// caller names) into the drawing's particle pool; ScreenFade covers and uncovers the picture, for
// animation events of a scene change. Both do nothing where nothing draws (no pool, no screen effects).
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/graphics/ParticlePool.h"
#include "platform/graphics/Renderers.h"

namespace tr {

class ScreenEffects;
class World;

constexpr std::array<std::string_view, 2> EnumNames(ParticleSpace) { return {"World", "Screen"}; }

// The drawing's pool and screen effects, or nullptr when nothing draws.
ParticlePool* Particles(World& world);
ScreenEffects* Effects(World& world);

class ParticleEmitter : public Component {
 public:
  int count = 12;
  ParticleSpace space = ParticleSpace::World;
  MeshShape mesh = MeshShape::Sphere;
  glm::vec3 velocity{0.0f, 2.0f, 0.0f};  // mean start velocity (Screen: window fractions per s, y down)
  glm::vec3 spread{1.5f, 1.0f, 1.5f};    // random -spread..spread added per axis
  glm::vec3 offset{0.3f, 0.05f, 0.3f};   // start scatter around the origin
  float lifeMin = 0.4f;                  // s
  float lifeMax = 0.8f;                  // s
  float size = 0.25f;                    // World: units; Screen: fraction of the window height
  float sizeEnd = 0.6f;
  float gravity = 0.0f;   // per s on velocity y
  float drag = 2.0f;      // share of velocity lost per s
  float spin = 0.0f;      // radians/s, at most
  float alphaEnd = 0.0f;  // alpha multiplier at death
  std::vector<Color> colors{Color(1.0f)};

  static void Describe(TypeBuilder<ParticleEmitter>& t);

  // A burst from the object's position (Screen: `screenPoint` below).
  void Burst();
  // A burst from `origin` (World: world units; Screen: window fractions); returns how many started.
  int BurstAt(glm::vec3 origin);
  glm::vec2 screenPoint{0.5f, 0.4f};  // where Burst() starts a Screen burst

  ParticleBurst Settings() const;
};

class ScreenFade : public Component {
 public:
  Color color{0.11f, 0.2f, 0.34f, 1.0f};
  float seconds = 0.45f;  // to cover; the next scene uncovers in the same time

  static void Describe(TypeBuilder<ScreenFade>& t);
  void FadeOut();
  void FadeIn();
};

void RegisterEffectComponents(ComponentRegistry& registry);

}  // namespace tr
