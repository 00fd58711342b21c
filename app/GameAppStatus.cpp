// GameApp's status for the page's scripts and tests: what a player would see, as data.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "match/GameManager.h"
#include "platform/core/World.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiSystem.h"
#include "progress/SavedProgress.h"
#include "runners/CharacterController.h"
#if TR_WEB_PAGE
#include "platform/web/WebPage.h"
#endif

namespace tr {

namespace {

// "menu", "race_01", ...: the scene file's name without folder and extension.
std::string SceneName(const Engine& engine, int scene) {
  const std::string* file = engine.buildList().Scene(scene);
  return file != nullptr ? std::filesystem::path(*file).stem().string() : std::string();
}

std::string MatchState(const World& world) {
  const GameManager* match = GameManager::instance.get();
  if (match == nullptr) return world.currentScene() == 0 ? "menu" : "loading";
  if (match->resultsShown()) return "results";
  if (match->gameState == GameState::Gameplay) return match->levelType == LevelType::Bonus ? "bonus" : "race";
  // Paused: before the start, the countdown; after it, the match is ending on its way to the results.
  return match->matchTime() > 0.0 ? "results" : "countdown";
}

const CharacterController* PlayerRunner(World& world) {
  std::vector<CharacterController*> runners;
  world.FindComponentsOfType(runners);
  for (const CharacterController* runner : runners) {
    if (runner->isPlayer()) return runner;
  }
  return nullptr;
}

}  // namespace

std::string GameApp::StatusJson() const {
  nlohmann::json status;
  status["frame"] = framesRun_;
  bool hidden = false;
  bool away = false;
  int touches = 0;
  bool prefsSynced = prefs_.persistent();
  bool audioUnlocked = false;
#if TR_WEB_PAGE
  const web::WebPage& page = web::WebPage::Get();
  hidden = page.hidden();
  away = page.away();  // a hidden page gets no frames, so the window has not heard of it yet
  touches = page.fingers();
  prefsSynced = prefsSynced && page.StorageSynced();
  audioUnlocked = page.AudioRunning();
#endif
  if (engine_) {
    World& world = engine_->world();
    status["scene"] = world.currentScene();
    status["sceneName"] = SceneName(*engine_, world.currentScene());
    status["state"] = MatchState(world);
    const CharacterController* player = PlayerRunner(world);
    status["playerDistance"] = player != nullptr ? player->distanceTravelled : 0.0f;
    status["playerRunning"] = player != nullptr && player->targetSpeed > 0.0f;
  } else {
    status["scene"] = -1;
    status["sceneName"] = "";
    status["state"] = "loading";
    status["playerDistance"] = 0.0f;
    status["playerRunning"] = false;
  }
  status["paused"] = windowPaused_ || away;
  status["hidden"] = hidden;
  status["touches"] = touches;
  status["coins"] = prefs_.GetInt(keys::kCoins, 0);
  status["playerLevel"] = prefs_.GetInt(keys::kPlayerLevel, 0);  // as the result line reads it
  status["prefsSynced"] = prefsSynced;
  status["audioUnlocked"] = audioUnlocked;
  status["lastResult"] = lastResult_;
  return status.dump();
}

std::string GameApp::UiRectJson(const std::string& objectName) const {
  if (!engine_) return {};
  World& world = engine_->world();
  std::vector<RectLayout*> layouts;
  world.FindComponentsOfType(layouts);
  for (const RectLayout* layout : layouts) {
    if (layout->object().name() != objectName) continue;
    const Rect rect = layout->ScreenRect();
    // The interface lays out in the drawing surface's pixels; a page's scripts point in CSS pixels.
    glm::vec2 perCssPixel(1.0f);
#if TR_WEB_PAGE
    if (const UiSystem* ui = world.service<UiSystem>()) {
      perCssPixel = glm::vec2(ui->windowSize()) / glm::vec2(web::WebPage::Get().CanvasCssSize());
    }
#endif
    nlohmann::json json;
    json["x"] = rect.x / perCssPixel.x;
    json["y"] = rect.y / perCssPixel.y;
    json["w"] = rect.width / perCssPixel.x;
    json["h"] = rect.height / perCssPixel.y;
    return json.dump();
  }
  return {};
}

std::string GameApp::ReplayText() const {
  if (!options_.record) return {};
  std::ifstream in(*options_.record, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace tr
