/*
 * Keeps one engine at a time and drives it frame by frame. UseAssets builds the engine and reads
 * the build list, a load call then fills the world, and Simulate advances time through Frames. The
 * preference store outlives a change of engine, so values written before a scene loads are there
 * for it.
 */
#include "support/GameFixture.h"

#include "platform/ui/UiSystem.h"
#include "runners/CharacterController.h"
#include "runners/PlayerInput.h"

namespace tr {

GameFixture::GameFixture() : prefs_(PrefsStore::InMemory()) { UseAssets(TR_ASSETS_DIR); }

GameFixture::~GameFixture() {
  engine_.reset();
  ResetGameStatics();
}

void GameFixture::UseAssets(const std::string& folder, std::uint64_t seed, bool headless) {
  engine_.reset();
  ResetGameStatics();
  GameSetupOptions options;
  options.assetsDir = folder;
  options.seed = seed;
  options.headless = headless;
  DataErrors errors;
  engine_ = CreateGameEngine(options, prefs_, errors);
  // A fixture folder may have no ad configuration; the game runs without ads then.
  DataErrors buildErrors;
  engine_->LoadBuildList(buildErrors);
}

void GameFixture::LoadScene(int buildIndex) {
  DataErrors errors;
  ASSERT_TRUE(engine_->LoadScene(buildIndex, errors)) << errors.ToString();
}

void GameFixture::LoadSceneFile(const std::string& path) {
  DataErrors errors;
  ASSERT_TRUE(engine_->builder().LoadScene(path, errors)) << errors.ToString();
}

void GameFixture::Simulate(float seconds) {
  // Summed frame times can end a hair below the target through rounding; the small allowance
  // prevents an extra frame, so 0.5 s stays 30 frames.
  const double end = world().time().time + static_cast<double>(seconds) - 1e-6;
  while (world().time().time < end) Frames(1);
}

void GameFixture::Frames(int count, float frame) {
  for (int i = 0; i < count; ++i) {
    ASSERT_TRUE(engine_->RunFrame(frame)) << engine_->lastErrors().ToString();
  }
}

void GameFixture::TouchDown() {
  UiSystem* ui = world().service<UiSystem>();
  ASSERT_NE(ui, nullptr);
  const glm::ivec2 size = ui->windowSize();
  ui->PointerDown(glm::vec2(size) * 0.5f);
}

void GameFixture::TouchUp() {
  UiSystem* ui = world().service<UiSystem>();
  ASSERT_NE(ui, nullptr);
  const glm::ivec2 size = ui->windowSize();
  // The release uses the same centre point as TouchDown, so both land on the same spot.
  ui->PointerUp(glm::vec2(size) * 0.5f);
}

CharacterController* GameFixture::Player() {
  PlayerInput* player = world().FindComponentOfType<PlayerInput>();
  // The player's runner is recognised by its PlayerInput; until one exists the result is null.
  return player ? player->object().GetComponent<CharacterController>() : nullptr;
}

}  // namespace tr
