/*
 * Simulates short-lived particles in one list of fixed capacity, shared by world and screen
 * bursts. Emit fills free places with randomised particles, Update moves them and removes the
 * expired ones, and two draw functions each pick the particles of their own space. Drawing changes
 * nothing, so it can be repeated between updates.
 */
#include "platform/graphics/ParticlePool.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace tr {

// A zero state would make the generator return zero for ever, so the lowest bit is always set;
// seeds 4 and 5 therefore give the same sequence.
ParticlePool::ParticlePool(std::size_t capacity, std::uint64_t seed) : capacity_(capacity), state_(seed | 1u) {
  live_.reserve(capacity_);
}

float ParticlePool::Uniform(float lo, float hi) {
  // xorshift64*: plenty for where a speck of dust goes.
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  const std::uint64_t r = state_ * 0x2545F4914F6CDD1Dull;
  // The shift keeps the top 24 bits, which a float holds exactly, so unit runs from 0 to just
  // below 1.
  const float unit = static_cast<float>(r >> 40) / static_cast<float>(1u << 24);
  return lo + (hi - lo) * unit;
}

int ParticlePool::Emit(const ParticleBurst& burst, glm::vec3 origin) {
  // A burst is cut to the free places: with 95 of 100 taken, a count of 12 starts 5. Live
  // particles are never replaced, and a negative count starts none.
  const int room = static_cast<int>(capacity_ - live_.size());
  const int n = std::clamp(burst.count, 0, room);
  for (int i = 0; i < n; ++i) {
    Particle p;
    p.space = burst.space;
    p.mesh = burst.mesh;
    p.position = origin + glm::vec3(Uniform(-1, 1) * burst.offset.x, Uniform(-1, 1) * burst.offset.y,
                                    Uniform(-1, 1) * burst.offset.z);
    p.velocity = burst.velocity + glm::vec3(Uniform(-1, 1) * burst.spread.x, Uniform(-1, 1) * burst.spread.y,
                                            Uniform(-1, 1) * burst.spread.z);
    // A lifeMax below lifeMin counts as lifeMin.
    p.life = Uniform(burst.lifeMin, std::max(burst.lifeMin, burst.lifeMax));
    p.size = burst.size * Uniform(0.7f, 1.3f);
    // Carries the same random factor to the end size: 0.25 grown to 0.3 turns an end size of 0.6
    // into 0.72. The minimum avoids dividing by a zero size.
    p.sizeEnd = burst.sizeEnd * (p.size / std::max(burst.size, 1e-6f));
    p.gravity = burst.gravity;
    p.drag = burst.drag;
    p.alphaEnd = burst.alphaEnd;
    p.spin = Uniform(-burst.spin, burst.spin);
    p.angle = Uniform(0.0f, 6.2831853f);
    const glm::vec3 axis(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1));
    // An axis too short to normalise reliably is replaced by straight up.
    p.axis = glm::length(axis) > 1e-3f ? glm::normalize(axis) : glm::vec3(0.0f, 1.0f, 0.0f);
    if (!burst.colours.empty()) {
      // Three colours draw from 0 to 2.999, cut to 0, 1 or 2; the min below guards against
      // rounding up to the size.
      const auto pick = static_cast<std::size_t>(Uniform(0.0f, static_cast<float>(burst.colours.size()) - 1e-3f));
      p.colour = burst.colours[std::min(pick, burst.colours.size() - 1)];
    }
    live_.push_back(p);
  }
  return n;
}

void ParticlePool::Update(float delta) {
  if (delta <= 0.0f) return;
  for (Particle& p : live_) {
    p.age += delta;
    p.velocity.y += p.gravity * delta;
    // Clamped so that a long step stops a particle instead of reversing it: with drag 2, 0.1 s
    // keeps 80% of the speed and 0.6 s keeps none.
    p.velocity *= std::max(0.0f, 1.0f - p.drag * delta);
    p.position += p.velocity * delta;
    p.angle += p.spin * delta;
  }
  std::erase_if(live_, [](const Particle& p) { return p.age >= p.life; });
}

void ParticlePool::AddWorldDraws(std::vector<MeshDraw>& out) const {
  for (const Particle& p : live_) {
    if (p.space != ParticleSpace::World) continue;
    const float s = p.currentSize();
    if (s <= 0.0f) continue;
    // Built so that the mesh is scaled first, then turned about its own centre, then moved into
    // place.
    glm::mat4 model = glm::translate(glm::mat4(1.0f), p.position);
    if (p.angle != 0.0f) model = glm::rotate(model, p.angle, p.axis);
    model = glm::scale(model, glm::vec3(s));
    out.push_back(MeshDraw{p.mesh, model, p.currentColour(), false});
  }
}

void ParticlePool::AddScreenDraws(glm::vec2 surface, std::vector<UiElement>& out) const {
  for (const Particle& p : live_) {
    if (p.space != ParticleSpace::Screen) continue;
    // Screen sizes are fractions of the window's height: 0.05 at 1080 px is 54 px. The width below
    // swings between 35% and 100% of that.
    const float s = p.currentSize() * surface.y;
    // Confetti flutters: its width swings with its turn, as a paper strip seen edge-on and flat.
    const float w = s * (0.35f + 0.65f * std::abs(std::cos(p.angle)));
    UiRect r;
    // Half the width and half the 0.6 height are taken off, so the strip stays centred on its
    // position as it flutters.
    r.rect = {p.position.x * surface.x - w * 0.5f, p.position.y * surface.y - s * 0.3f, w, s * 0.6f};
    r.colour = p.currentColour();
    out.emplace_back(r);
  }
}

}  // namespace tr
