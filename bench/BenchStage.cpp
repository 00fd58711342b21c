/*
 * Builds a complete game engine on an in-memory preference store and advances it in fixed steps of
 * game time. Construction clears the game's statics, creates the engine and reads the build list,
 * after which a scene can be loaded and frames run. The waiting methods all go through Frame and
 * compare against the world's clock, not wall time. Setup, loading or frame errors end the
 * process.
 */
#include "BenchStage.h"

#include <cstdio>
#include <cstdlib>

#include "app/GameSetup.h"
#include "match/GameManager.h"
#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"
#include "runners/AutoPlayer.h"

namespace tr {

std::string BenchAssetsDir() { return TR_ASSETS_DIR; }

namespace {

// std::exit does not unwind the stack, so the destructor of a stage held in a local variable does
// not run.
[[noreturn]] void Die(const std::string& what, const DataErrors& errors) {
  std::fprintf(stderr, "benchmark stage: %s\n%s", what.c_str(), errors.ToString().c_str());
  std::exit(2);
}

}  // namespace

BenchStage::BenchStage(bool withBot, std::uint64_t seed, bool headless) : prefs_(PrefsStore::InMemory()) {
  ResetGameStatics();
  GameSetupOptions options;
  options.assetsDir = BenchAssetsDir();
  options.seed = seed;
  options.headless = headless;
  DataErrors errors;
  engine_ = CreateGameEngine(options, prefs_, errors);
  if (!errors.empty()) Die("the game engine could not be set up", errors);
  if (!engine_->LoadBuildList(errors)) Die("scenes/build.json", errors);
  if (withBot) {
    // As GameApp adds it for --autoplay.
    SceneObject& bot = world().CreateObject("Bot");
    AutoPlayer& player = bot.AddComponent<AutoPlayer>();
    player.seed = seed;
    // The seed is set first, so whatever creation runs already finds it.
    world().RunCreation(bot);
    world().KeepAcrossSceneLoads(bot);
  }
}

BenchStage::~BenchStage() {
  // Members are destroyed only after this body, so without the explicit reset the statics would be
  // cleared while the engine still existed.
  engine_.reset();
  ResetGameStatics();
}

void BenchStage::LoadScene(int buildIndex) {
  DataErrors errors;
  if (!engine_->LoadScene(buildIndex, errors)) Die("scene " + std::to_string(buildIndex) + " did not load", errors);
}

int BenchStage::BuildIndexOf(const std::string& scenePath) const {
  const std::vector<std::string>& scenes = engine_->buildList().scenes;
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    if (scenes[i] == scenePath) return static_cast<int>(i);
  }
  return -1;
}

void BenchStage::SimulateAsDrawn() { engine_->SetDrawn(true); }

void BenchStage::Frame() {
  if (!engine_->RunFrame(kFrame)) Die("a frame failed", engine_->lastErrors());
}

void BenchStage::Frames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

void BenchStage::Simulate(double seconds) {
  // The small slack absorbs rounding in the summed clock: 0.2 s is 12 frames, and a clock a hair
  // short of the end would otherwise run a 13th.
  const double end = world().time().time + seconds - 1e-6;
  while (world().time().time < end) Frame();
}

bool BenchStage::Playing() const {
  const GameManager* match = GameManager::instance.get();
  return match && match->gameState == GameState::Gameplay;
}

bool BenchStage::RunUntilPlaying(double limit) {
  const double end = world().time().time + limit;
  // Tested before each frame, so a stage already in play returns true without advancing.
  while (!Playing()) {
    if (world().time().time >= end) return false;
    Frame();
  }
  return true;
}

void BenchStage::TouchDown() {
  if (UiSystem* ui = world().service<UiSystem>()) ui->PointerDown(glm::vec2(ui->windowSize()) * 0.5f);
}

void BenchStage::TouchUp() {
  if (UiSystem* ui = world().service<UiSystem>()) ui->PointerUp(glm::vec2(ui->windowSize()) * 0.5f);
}

}  // namespace tr
