/*
 * Turns the current world into a RenderFrame: camera, light, meshes, sprites and the interface
 * list. AgeEffects first brings particles and screen effects up to the world's clock, then
 * BuildFrame empties the draw lists and refills them step by step. Camera and light are not lists,
 * so their fields are left as they were when the world offers none. The constructor publishes the
 * particle pool and screen effects as world services, and the destructor withdraws them.
 */
#include "platform/graphics/SceneRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/camera/CameraBrain.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/data/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/graphics/Effects.h"
#include "platform/graphics/Renderers.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/ui/UiSystem.h"

namespace tr {

namespace {

MeshKind ToMeshKind(MeshShape shape) {
  switch (shape) {
    case MeshShape::Box: return MeshKind::Box;
    case MeshShape::Sphere: return MeshKind::Sphere;
    case MeshShape::Capsule: return MeshKind::Capsule;
    case MeshShape::Cylinder: return MeshKind::Cylinder;
    case MeshShape::Ramp: return MeshKind::Ramp;
    case MeshShape::Plane: return MeshKind::Plane;
    case MeshShape::Cone: return MeshKind::Cone;
    case MeshShape::Torus: return MeshKind::Cylinder;  // no ring mesh yet: a disc of the same size
  }
  return MeshKind::Box;
}

glm::vec3 Rgb(const Color& c) { return glm::vec3(c); }

}  // namespace

// sprites_ must be built before interface_ and ads_, which take it, so the declaration order of
// these members matters.
SceneRenderer::SceneRenderer(Engine& engine, RenderAssets& assets, SceneRendererSettings settings)
    : world_(engine.world()),
      settings_(settings),
      sprites_(assets.sprites, world_.service<Assets>()),
      interface_(sprites_, assets, settings.interface),
      ads_(sprites_) {
  // Headless worlds pose a figure's bones only when gameplay needs them and leave cosmetic bodies (a
  // fallen figure's ragdoll) at rest; a picture needs every figure and every tumble.
  engine.SetDrawn(true);
  // Starting at the world's present time keeps the first step small: in a world already 30 s old,
  // starting from 0 would age the effects by 30 s at once.
  effectsAgedTo_ = world_.time().time;
  world_.SetService<ParticlePool>(&particles_);
  world_.SetService<ScreenEffects>(&effects_);
}

SceneRenderer::~SceneRenderer() {
  // Withdraws a service only while it still points at this renderer's own member, so one set later
  // by someone else stays in place.
  if (world_.service<ParticlePool>() == &particles_) world_.SetService<ParticlePool>(nullptr);
  if (world_.service<ScreenEffects>() == &effects_) world_.SetService<ScreenEffects>(nullptr);
}

void SceneRenderer::Draw() {
  AgeEffects();
  // BuildFrame ages the effects again, but no world time has passed since, so that second step is
  // 0.
  if (drawing_) BuildFrame(frame_);
}

void SceneRenderer::AgeEffects() {
  // By the world's clock, so a frame built twice (or built without the Draw phase) ages them once.
  const double now = world_.time().time;
  const auto delta = static_cast<float>(now - effectsAgedTo_);
  effectsAgedTo_ = now;
  particles_.Update(delta);
  effects_.Update(delta);
}

void SceneRenderer::OnSceneLoaded() {
  particles_.Clear();
  // A scene change that covered the picture uncovers it in the new scene.
  if (effects_.fadeAmount() > 0.0f) effects_.FadeIn(0.35f);
}

glm::mat4 SceneRenderer::ModelMatrix(const MeshRenderer& renderer) {
  const MeshKind kind = ToMeshKind(renderer.mesh);
  // Measured on the mesh really drawn, so a torus uses the cylinder's extents. A mesh 2 units wide
  // with size 3 gets scale 1.5.
  const glm::vec3 base = MeshHalfExtents(kind) * 2.0f;
  // The plane is flat: its size's Y has nothing to scale, so it passes through.
  const glm::vec3 scale(renderer.size.x / base.x, base.y > 0.0f ? renderer.size.y / base.y : renderer.size.y,
                        renderer.size.z / base.z);
  // Applied right to left: the size comes first, so it does not stretch the offset.
  return renderer.transform().localToWorld() * glm::translate(glm::mat4(1.0f), renderer.offset) *
         glm::scale(glm::mat4(1.0f), scale);
}

void SceneRenderer::BuildFrame(RenderFrame& frame) {
  AgeEffects();
  frame.ClearDraws();
  SetCamera(frame);
  SetLight(frame);
  AddMeshes(frame);
  particles_.AddWorldDraws(frame.meshes);
  AddSprites(frame);
  const UiSystem* ui = world_.service<UiSystem>();
  const glm::ivec2 surface = ui ? ui->windowSize() : glm::ivec2(540, 960);
  // The order of additions to frame.ui is the stacking order: interface, screen particles, ads,
  // then flash and fade over them.
  if (ui) interface_.Draw(*ui, world_.time().time, frame.ui);
  particles_.AddScreenDraws(glm::vec2(surface), frame.ui);
  if (settings_.drawAds) {
    if (const SimulatedAdNetwork* network = world_.service<SimulatedAdNetwork>()) {
      ads_.Draw(*network, surface, frame.ui);
    }
  }
  effects_.AddOverlays(glm::vec2(surface), frame.ui);
}

void SceneRenderer::SetCamera(RenderFrame& frame) {
  const Transform* eye = world_.mainCamera();
  if (eye == nullptr) return;  // nothing to look through: the frame keeps its last view
  // The shake goes into the frame's copy only; the transform stays put, so offsets never add up
  // from frame to frame.
  frame.camera.position = eye->position() + effects_.ShakeOffset();
  frame.camera.rotation = eye->rotation();
  const SceneObject& object = eye->object();
  const Camera* lens = object.GetComponent<Camera>();
  float fov = lens ? lens->fieldOfView : frame.camera.fovY;
  // The brain's lens counts once it has shown a camera; while none is live it holds the last one.
  if (CameraBrain* brain = object.GetComponent<CameraBrain>(); brain && brain->isActiveAndEnabled()) {
    if (brain->liveCamera() != nullptr) {
      lastBrain_ = brain;
      lastBrainFov_ = brain->fieldOfView();
    }
    // Ties the held value to this brain: after a move to another camera object, a brain that has
    // shown nothing yet leaves the lens's own angle in force.
    if (lastBrain_ == brain) fov = lastBrainFov_;
  }
  frame.camera.fovY = fov;
  if (lens != nullptr) {
    frame.camera.nearPlane = lens->nearPlane;
    frame.camera.farPlane = lens->farPlane;
    frame.sky.top = Rgb(lens->skyTop);
    frame.sky.horizon = Rgb(lens->skyHorizon);
    frame.fog.colour = Rgb(lens->fogColor);
    frame.fog.start = lens->fogStart;
    frame.fog.end = lens->fogEnd;
    frame.fog.enabled = lens->fogEnd > lens->fogStart;
  }
}

void SceneRenderer::SetLight(RenderFrame& frame) {
  const SunLight* sun = world_.FindComponentOfType<SunLight>();
  if (sun == nullptr || !sun->enabled()) return;
  frame.light.direction = sun->transform().forward();
  // Intensity scales the direct light only. With the default 0.62, a channel of 1.0 at intensity 2
  // gives 1.24.
  frame.light.colour = Rgb(sun->color) * sun->intensity * settings_.directScale;
  frame.light.ambient = Rgb(sun->ambient) * settings_.ambientScale;
  frame.light.shadows = sun->shadows;
}

void SceneRenderer::AddMeshes(RenderFrame& frame) {
  meshRenderers_.clear();
  world_.FindComponentsOfType(meshRenderers_);
  for (const MeshRenderer* renderer : meshRenderers_) {
    if (!renderer->enabled()) continue;
    const Color colour = renderer->DrawColor();
    // A fully faded mesh is left out whole, so it casts no shadow either.
    if (colour.a <= 0.0f) continue;
    frame.meshes.push_back(MeshDraw{ToMeshKind(renderer->mesh), ModelMatrix(*renderer), colour, renderer->castShadows});
  }
}

void SceneRenderer::AddSprites(RenderFrame& frame) {
  spriteRenderers_.clear();
  world_.FindComponentsOfType(spriteRenderers_);
  for (const SpriteRenderer* renderer : spriteRenderers_) {
    if (!renderer->enabled() || renderer->color.a <= 0.0f) continue;
    const Transform& t = renderer->transform();
    SpriteDraw draw;
    draw.position = t.position();
    const glm::mat4& world = t.localToWorld();
    // The lengths of the first two matrix columns are the world scale along X and Y: size 1.5
    // under scale 2 draws 3 units. Rotation travels separately below.
    draw.size = renderer->size * glm::vec2(glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])));
    draw.colour = renderer->color;
    draw.sprite = sprites_.Find(renderer->sprite.get());
    draw.faceCamera = renderer->faceCamera;
    draw.rotation = t.rotation();
    frame.sprites.push_back(draw);
  }
}

}  // namespace tr
