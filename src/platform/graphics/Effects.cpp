/*
 * Lets scene objects fire particle bursts and screen fades through plain settings and a few named
 * operations. The components keep no pointer to the drawing side: each call looks up the pool or
 * the screen effects among the world's services, and without one it simply does nothing. A burst
 * goes from the emitter's fields through a settings copy into the pool, which from then on moves
 * the particles without the emitter.
 */
#include "platform/graphics/Effects.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/graphics/ScreenEffects.h"

namespace tr {

namespace {
MeshKind ParticleMesh(MeshShape shape) {
  switch (shape) {
    case MeshShape::Box: return MeshKind::Box;
    case MeshShape::Capsule: return MeshKind::Capsule;
    case MeshShape::Cylinder: return MeshKind::Cylinder;
    case MeshShape::Cone: return MeshKind::Cone;
    // Every other shape, the sphere included, is drawn as a sphere.
    default: return MeshKind::Sphere;
  }
}
}  // namespace

ParticlePool* Particles(World& world) { return world.service<ParticlePool>(); }
ScreenEffects* Effects(World& world) { return world.service<ScreenEffects>(); }

// A new field that shapes the burst needs a line here and another in Settings(), or its value
// never reaches the pool.
void ParticleEmitter::Describe(TypeBuilder<ParticleEmitter>& t) {
  t.Field("count", &ParticleEmitter::count)
      .Field("space", &ParticleEmitter::space)
      .Field("mesh", &ParticleEmitter::mesh)
      .Field("velocity", &ParticleEmitter::velocity)
      .Field("spread", &ParticleEmitter::spread)
      .Field("offset", &ParticleEmitter::offset)
      .Field("lifeMin", &ParticleEmitter::lifeMin)
      .Field("lifeMax", &ParticleEmitter::lifeMax)
      .Field("size", &ParticleEmitter::size)
      .Field("sizeEnd", &ParticleEmitter::sizeEnd)
      .Field("gravity", &ParticleEmitter::gravity)
      .Field("drag", &ParticleEmitter::drag)
      .Field("spin", &ParticleEmitter::spin)
      .Field("alphaEnd", &ParticleEmitter::alphaEnd)
      .Field("colors", &ParticleEmitter::colors)
      .Field("screenPoint", &ParticleEmitter::screenPoint)
      .Operation("Burst", &ParticleEmitter::Burst);
}

// Copies everything but screenPoint, which is an origin and travels separately through BurstAt.
ParticleBurst ParticleEmitter::Settings() const {
  ParticleBurst b;
  b.count = count;
  b.space = space;
  b.mesh = ParticleMesh(mesh);
  b.velocity = velocity;
  b.spread = spread;
  b.offset = offset;
  b.lifeMin = lifeMin;
  b.lifeMax = lifeMax;
  b.size = size;
  b.sizeEnd = sizeEnd;
  b.gravity = gravity;
  b.drag = drag;
  b.spin = spin;
  b.alphaEnd = alphaEnd;
  // An empty list is allowed: the pool then leaves its particles in their default colour.
  b.colours.assign(colors.begin(), colors.end());
  return b;
}

// The space decides what the origin means: window fractions for Screen, with z unused, or the
// object's world position otherwise.
void ParticleEmitter::Burst() {
  BurstAt(space == ParticleSpace::Screen ? glm::vec3(screenPoint, 0.0f) : transform().position());
}

// The result can be lower than count when the pool is nearly full, and is 0 without a pool.
int ParticleEmitter::BurstAt(glm::vec3 origin) {
  ParticlePool* pool = Particles(world());
  return pool ? pool->Emit(Settings(), origin) : 0;
}

void ScreenFade::Describe(TypeBuilder<ScreenFade>& t) {
  t.Field("color", &ScreenFade::color)
      .Field("seconds", &ScreenFade::seconds)
      .Operation("FadeOut", &ScreenFade::FadeOut)
      .Operation("FadeIn", &ScreenFade::FadeIn);
}

void ScreenFade::FadeOut() {
  if (ScreenEffects* fx = Effects(world())) fx->FadeOut(color, seconds);
}

// Passes only the time; the colour is handed over by FadeOut alone.
void ScreenFade::FadeIn() {
  if (ScreenEffects* fx = Effects(world())) fx->FadeIn(seconds);
}

void RegisterEffectComponents(ComponentRegistry& registry) {
  registry.Register<ParticleEmitter>("ParticleEmitter");
  registry.Register<ScreenFade>("ScreenFade");
}

}  // namespace tr
