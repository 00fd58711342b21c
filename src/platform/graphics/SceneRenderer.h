// SceneRenderer: the world as one RenderFrame each frame — the main camera's view, sky and fog, the sun,
// every active MeshRenderer and SpriteRenderer, the particles, the interface, and the simulated network's ads
// on top, then the screen effects (flash, fade). It owns the particle pool and the screen effects and offers
// them to the game as world services, so effects exist only where something draws.
// As an engine system it builds the frame in the Draw phase, after cameras and layout, before objects
// destroyed this frame are freed; it only reads the world. Showing the frame is the window's job.
#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/engine/EngineSystem.h"
#include "platform/graphics/AdOverlay.h"
#include "platform/graphics/InterfaceDrawing.h"
#include "platform/graphics/ParticlePool.h"
#include "platform/graphics/ScreenEffects.h"
#include "platform/graphics/SpriteLibrary.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/RenderFrame.h"

namespace tr {

class CameraBrain;
class Engine;
class MeshRenderer;
class SpriteRenderer;
class World;

struct SceneRendererSettings {
  bool drawAds = true;        // the simulated network's banners and full-screen ads
  float directScale = 0.62f;  // SunLight colour x intensity -> the renderer's direct light
  float ambientScale = 1.1f;  // SunLight ambient -> the renderer's ambient
  InterfaceDrawingSettings interface;
};

class SceneRenderer final : public EngineSystem {
 public:
  // Draws `engine`'s world and marks the engine drawn. `engine` and `assets` must outlive the renderer.
  // Sprites it needs are added to assets.sprites.
  SceneRenderer(Engine& engine, RenderAssets& assets, SceneRendererSettings settings = {});
  ~SceneRenderer() override;
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  const char* name() const override { return "scene renderer"; }
  // Effects age every frame, drawn or not, so a screenshot's frame shows them as a player would.
  void Draw() override;
  void OnSceneLoaded() override;
  // Off: the Draw phase leaves the last frame as it is (frames nobody will see, or once the window and
  // the render assets are gone while the engine lives on).
  void SetDrawing(bool on) { drawing_ = on; }

  // Refills `frame` from the world as it is now (its lists are cleared first, their storage kept).
  void BuildFrame(RenderFrame& frame);
  // The frame of the last Draw phase.
  const RenderFrame& frame() const { return frame_; }
  RenderFrame& frame() { return frame_; }

  const AdOverlay& ads() const { return ads_; }
  SpriteLibrary& sprites() { return sprites_; }
  ParticlePool& particles() { return particles_; }
  ScreenEffects& effects() { return effects_; }

  // The model matrix of a mesh renderer: its object's world matrix, then its offset, then its size
  // over the size of the renderer's mesh.
  static glm::mat4 ModelMatrix(const MeshRenderer& renderer);

 private:
  void AgeEffects();
  void SetCamera(RenderFrame& frame);
  void SetLight(RenderFrame& frame);
  void AddMeshes(RenderFrame& frame);
  void AddSprites(RenderFrame& frame);

  World& world_;
  SceneRendererSettings settings_;
  SpriteLibrary sprites_;
  InterfaceDrawing interface_;
  AdOverlay ads_;
  RenderFrame frame_;
  ParticlePool particles_;
  ScreenEffects effects_;
  double effectsAgedTo_ = 0.0;  // world time the particles and effects were last aged to, s
  bool drawing_ = true;
  std::vector<MeshRenderer*> meshRenderers_;      // reused every frame
  std::vector<SpriteRenderer*> spriteRenderers_;  // reused every frame
  Ref<CameraBrain> lastBrain_;                    // the brain whose view was last shown, and its lens
  float lastBrainFov_ = 60.0f;                    // degrees
};

}  // namespace tr
