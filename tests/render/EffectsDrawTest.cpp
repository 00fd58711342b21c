// Particles and screen effects as the renderer receives them: bursts become meshes in the world or rects over
// the interface, the pool never grows past its size, effects age with game time, and where nothing draws
// an emitter does nothing at all.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/World.h"
#include "platform/graphics/Effects.h"
#include "platform/graphics/SceneRenderer.h"
#include "platform/graphics/ScreenEffects.h"
#include "support/GameFixture.h"

namespace tr {
namespace {

// Checks what the renderer is handed rather than pixels: the fixture loads a small scene, adds a
// SceneRenderer to the engine as a system and reads the RenderFrame it builds. An effect shows up
// there only once a frame has run, so the tests start a burst, shake, flash or fade, advance with
// Draw or Simulate, then compare meshes, interface items or camera with values copied beforehand.
// The closing test uses a bare World without any renderer.
class EffectsDraw : public GameFixture {
 protected:
  void SetUp() override {
    UseAssets(TR_SOURCE_DIR "/tests/data/render");
    LoadSceneFile("scenes/looks.json");
    auto scene = std::make_unique<SceneRenderer>(engine(), assets_);
    // Taken before the move, which hands ownership to the engine and leaves the local pointer
    // null.
    scene_ = scene.get();
    engine().AddSystem(std::move(scene));
    Frames(1);
  }
  // The picture of one more frame, as the window would get it.
  const RenderFrame& Draw() {
    Frames(1);
    return scene_->frame();
  }
  ParticleEmitter& Emitter(ParticleSpace space, int count) {
    SceneObject& o = world().CreateObject("Emitter");
    auto& e = o.AddComponent<ParticleEmitter>();
    world().RunCreation(o);
    e.space = space;
    e.count = count;
    // Equal bounds give every particle the same 0.5 s life, so simulating 0.6 s outlasts a whole
    // burst.
    e.lifeMin = e.lifeMax = 0.5f;
    return e;
  }

  RenderAssets assets_;
  SceneRenderer* scene_ = nullptr;  // the engine's
};

TEST_F(EffectsDraw, AWorldBurstDrawsAsMeshesUntilItsLifeIsOver) {
  const std::size_t before = Draw().meshes.size();
  ParticleEmitter& dust = Emitter(ParticleSpace::World, 10);
  EXPECT_EQ(dust.BurstAt(glm::vec3(0.0f, 1.0f, 5.0f)), 10);
  EXPECT_EQ(Draw().meshes.size(), before + 10);
  // Relies on particles being appended after the scene's own meshes, at indices before to before +
  // 9.
  for (std::size_t i = before; i < before + 10; ++i) EXPECT_FALSE(scene_->frame().meshes[i].castsShadow);
  Simulate(0.6f);
  EXPECT_EQ(scene_->frame().meshes.size(), before) << "gone after their life";
  EXPECT_TRUE(scene_->particles().live().empty());
}

TEST_F(EffectsDraw, AScreenBurstDrawsOverTheInterface) {
  const std::size_t before = Draw().ui.size();
  Emitter(ParticleSpace::Screen, 8).Burst();
  const RenderFrame& frame = Draw();
  ASSERT_EQ(frame.ui.size(), before + 8);
  EXPECT_TRUE(std::holds_alternative<UiRect>(frame.ui.back())) << "after the interface";
}

TEST_F(EffectsDraw, ThePoolIsBoundedABigBurstIsCutShort) {
  ParticleEmitter& e = Emitter(ParticleSpace::World, 100000);
  const int started = e.BurstAt(glm::vec3(0.0f));
  EXPECT_EQ(static_cast<std::size_t>(started), scene_->particles().capacity());
  // No frame has run since the first burst, so nothing has aged and every slot is still taken.
  EXPECT_EQ(e.BurstAt(glm::vec3(0.0f)), 0) << "no room until some die";
  Simulate(0.6f);
  EXPECT_GT(e.BurstAt(glm::vec3(0.0f)), 0);
}

TEST_F(EffectsDraw, ShakeMovesTheCameraAndDiesOut) {
  const glm::vec3 still = Draw().camera.position;
  scene_->effects().Shake(0.3f, 0.3f);
  const glm::vec3 shaken = Draw().camera.position;
  EXPECT_GT(glm::length(shaken - still), 1e-4f);
  // The limit of 0.45 leaves room for 0.3 on two axes at once, about 0.42 in length.
  EXPECT_LT(glm::length(shaken - still), 0.3f * 1.5f);
  Simulate(0.4f);
  EXPECT_LT(glm::length(scene_->frame().camera.position - still), 1e-5f);
}

TEST_F(EffectsDraw, AFlashFadesAndAFadeCoversEverythingUntilTheNextScene) {
  scene_->effects().Flash(glm::vec4(1.0f, 1.0f, 1.0f, 0.5f), 0.2f);
  // Points into the renderer's frame, so the alpha is read before more frames run.
  const auto* flash = std::get_if<UiRect>(&Draw().ui.back());
  ASSERT_NE(flash, nullptr);
  EXPECT_GT(flash->colour.a, 0.0f);
  EXPECT_LE(flash->colour.a, 0.5f);
  Simulate(0.3f);
  EXPECT_FLOAT_EQ(scene_->effects().flashAmount(), 0.0f);

  ScreenFade& fade = world().CreateObject("Fade").AddComponent<ScreenFade>();
  fade.seconds = 0.2f;
  fade.FadeOut();
  // Halfway through the 0.2 s fade; the loose bound of 0.2 tolerates easing and frame rounding.
  Simulate(0.1f);
  EXPECT_GT(scene_->effects().fadeAmount(), 0.2f);
  Simulate(0.2f);
  EXPECT_FLOAT_EQ(scene_->effects().fadeAmount(), 1.0f);
  const auto* cover = std::get_if<UiRect>(&scene_->frame().ui.back());
  ASSERT_NE(cover, nullptr);
  EXPECT_FLOAT_EQ(cover->colour.a, 1.0f);
  // Called directly to signal a new scene without loading one.
  scene_->OnSceneLoaded();
  Simulate(0.5f);
  EXPECT_FLOAT_EQ(scene_->effects().fadeAmount(), 0.0f) << "the new scene uncovers itself";
}

TEST(EffectsHeadless, WithoutADrawingEmittersAndFadesDoNothing) {
  World world;
  SceneObject& o = world.CreateObject("Emitter");
  ParticleEmitter& e = o.AddComponent<ParticleEmitter>();
  EXPECT_EQ(e.BurstAt(glm::vec3(0.0f)), 0);
  EXPECT_EQ(Particles(world), nullptr);
  EXPECT_EQ(Effects(world), nullptr);
  // Nothing to assert: the test passes if the call returns without a renderer to fade.
  o.AddComponent<ScreenFade>().FadeOut();
}

}  // namespace
}  // namespace tr
