#include "app/GameApp.h"

#include <cstdio>
#include <iostream>

#include "app/GameSetup.h"
#include "match/GameManager.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefsPath.h"
#include "platform/ui/Button.h"
#include "runners/AutoPlayer.h"


namespace tr {

namespace {
constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr double kResultsPause = 1.0;  // s the bot looks at the results before pressing Next
}  // namespace

GameApp::GameApp(const Options& options, const std::string& assetsFolder)
    : options_(options), assetsFolder_(assetsFolder), prefs_(PrefsStore::Open(ResolvePrefsPath(options.prefs))) {}

GameApp::~GameApp() = default;

bool GameApp::Setup() {
  GameSetupOptions setup;
  setup.assetsDir = assetsFolder_;
  setup.seed = options_.seed;
  setup.headless = options_.headless;
  DataErrors errors;
  engine_ = CreateGameEngine(setup, prefs_, errors);
  if (!errors.empty()) {
    std::fprintf(stderr, "%s", errors.ToString().c_str());
    return false;
  }
  engine_->world().SetService<MatchObserver>(this);
  if (options_.autoplay) AddBot();
  int scene = options_.scene;
  if (options_.matches > 0) scene = 0;
  if (!engine_->LoadBuildList(errors) || !engine_->LoadScene(scene, errors)) {
    std::fprintf(stderr, "%s", errors.ToString().c_str());
    return false;
  }
  return true;
}

void GameApp::AddBot() {
  World& world = engine_->world();
  SceneObject& bot = world.CreateObject("Bot");
  AutoPlayer& player = bot.AddComponent<AutoPlayer>();
  player.seed = options_.seed;
  world.RunCreation(bot);
  world.KeepAcrossSceneLoads(bot);
}

bool GameApp::PressButton(const std::string& objectName) {
  World& world = engine_->world();
  std::vector<Button*> buttons;
  world.FindComponentsOfType(buttons);
  for (Button* b : buttons) {
    if (b->object().name() == objectName && b->isActiveAndEnabled()) {
      b->Click();
      return true;
    }
  }
  return false;
}

void GameApp::OnMatchResults(const GameManager& match) {
  Print(DescribeMatch(match, engine_->world().currentScene(), prefs_));
  ++matchesDone_;
  resultsPending_ = true;
}

void GameApp::Print(const MatchReport& report) {
  std::cout << (options_.json ? report.ToJson() : report.ToText()) << std::endl;
}

int GameApp::Run() {
  if (!Setup()) return 2;
  return RunHeadless();
}

int GameApp::RunHeadless() {
  World& world = engine_->world();
  const bool playing = options_.autoplay;
  const int wanted = options_.matches > 0 ? options_.matches : 1;
  // Without --matches, a bot started in the menu plays one match from there.
  const bool fromMenu = options_.matches > 0 || (playing && world.currentScene() == 0);
  long frame = 0;
  int sceneSeen = world.currentScene();
  sceneStartedAt_ = world.time().time;
  double resultsAt = -1.0;
  double menuAt = fromMenu ? world.time().time + kResultsPause : -1.0;
  for (;;) {
    if (options_.frames && frame >= *options_.frames) return 0;
    if (!engine_->RunFrame(kHeadlessFrame)) {
      std::fprintf(stderr, "%s", engine_->lastErrors().ToString().c_str());
      return 2;
    }
    ++frame;
    const double now = world.time().time;
    if (world.currentScene() != sceneSeen) {
      sceneSeen = world.currentScene();
      sceneStartedAt_ = now;
    }
    if (!playing) {
      if (!options_.frames) return 0;  // nothing to wait for
      continue;
    }
    if (resultsPending_) {
      resultsPending_ = false;
      if (matchesDone_ >= wanted) return 0;
      resultsAt = now;
    }
    if (resultsAt >= 0.0 && now - resultsAt >= kResultsPause) {
      resultsAt = -1.0;
      PressButton("Next Button");
    }
    if (menuAt >= 0.0 && now >= menuAt && world.currentScene() == 0) {
      menuAt = -1.0;
      PressButton("Start Button");
    }
    GameManager* match = GameManager::instance.get();
    if (match && !match->resultsShown() && now - sceneStartedAt_ > options_.timeLimit) {
      MatchReport report = DescribeMatch(*match, world.currentScene(), prefs_);
      report.result = "timeout";
      report.gameTime = now - sceneStartedAt_;
      Print(report);
      return 3;
    }
  }
}

}  // namespace tr
