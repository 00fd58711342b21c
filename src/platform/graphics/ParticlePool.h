// ParticlePool: short-lived sparks, dust, confetti and floating labels' companions, as a fixed pool. Bursts
// take free slots and are cut short when the pool is full, so a busy moment never grows memory or the
// draw count. Particles live in the world (drawn as instanced meshes with the scene) or on the screen
// (drawn over the interface). The pool draws from its own random stream: effects never touch the game's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/RenderFrame.h"

namespace tr {

enum class ParticleSpace : std::uint8_t {
  World,   // position in world units, drawn as a small mesh
  Screen,  // position in fractions of the window (0,0 top-left, 1,1 bottom-right), drawn over the interface
};

struct ParticleBurst {
  int count = 12;
  ParticleSpace space = ParticleSpace::World;
  MeshKind mesh = MeshKind::Sphere;                 // World: the shape of each particle
  glm::vec3 velocity{0.0f, 2.0f, 0.0f};             // mean start velocity (Screen: window fractions per s, y down)
  glm::vec3 spread{1.5f, 1.0f, 1.5f};               // each axis adds a uniform random -spread..spread
  glm::vec3 offset{0.3f, 0.05f, 0.3f};              // start positions scatter this far around the origin
  float lifeMin = 0.4f;                             // s
  float lifeMax = 0.8f;                             // s
  float size = 0.25f;                               // at birth (World: units; Screen: fraction of the window height)
  float sizeEnd = 0.6f;                             // at death
  float gravity = 0.0f;                             // added to the velocity's y per s (Screen: positive falls)
  float drag = 2.0f;                                // share of the velocity lost per s
  float spin = 0.0f;                                // max turn rate, radians/s (World meshes, Screen confetti flutter)
  float alphaEnd = 0.0f;                            // colour alpha multiplier at death
  std::vector<glm::vec4> colours{glm::vec4(1.0f)};  // each particle takes one at random
};

struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  glm::vec3 axis{0.0f, 1.0f, 0.0f};
  glm::vec4 colour{1.0f};
  float angle = 0.0f;
  float spin = 0.0f;
  float age = 0.0f;
  float life = 1.0f;
  float size = 0.2f;
  float sizeEnd = 0.2f;
  float gravity = 0.0f;
  float drag = 0.0f;
  float alphaEnd = 0.0f;
  ParticleSpace space = ParticleSpace::World;
  MeshKind mesh = MeshKind::Sphere;

  float t() const { return life > 0.0f ? age / life : 1.0f; }
  float currentSize() const { return size + (sizeEnd - size) * t(); }
  glm::vec4 currentColour() const { return glm::vec4(glm::vec3(colour), colour.a * (1.0f + (alphaEnd - 1.0f) * t())); }
};

class ParticlePool {
 public:
  explicit ParticlePool(std::size_t capacity = 768, std::uint64_t seed = 0x5EED);

  // Starts up to burst.count particles at `origin`; returns how many found a free slot.
  int Emit(const ParticleBurst& burst, glm::vec3 origin);
  // Ages and moves every live particle by `delta` s and frees the ones past their life.
  void Update(float delta);
  void Clear() { live_.clear(); }

  const std::vector<Particle>& live() const { return live_; }
  std::size_t capacity() const { return capacity_; }

  // World particles as meshes (blended when they fade) and Screen particles as rects over `surface` px.
  void AddWorldDraws(std::vector<MeshDraw>& out) const;
  void AddScreenDraws(glm::vec2 surface, std::vector<UiElement>& out) const;

 private:
  float Uniform(float lo, float hi);

  std::size_t capacity_;
  std::vector<Particle> live_;  // reserved to capacity once; never grows past it
  std::uint64_t state_;
};

}  // namespace tr
