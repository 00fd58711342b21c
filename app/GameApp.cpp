#include "app/GameApp.h"

#include <cstdio>
#include <iostream>
#include <limits>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "app/TemplateCheckCache.h"
#if TR_HAS_WINDOW
#include "app/WindowRunner.h"
#endif
#if TR_WEB_PAGE
#include "platform/web/FrameLoop.h"
#include "platform/web/WebPage.h"
#endif
#include "match/GameManager.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefsPath.h"
#include "platform/ui/Button.h"
#include "runners/AutoPlayer.h"

namespace tr {

namespace {
constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr double kResultsPause = 1.0;  // s the bot looks at the results before pressing Next
[[maybe_unused]] constexpr float kBotWatchesAds =
    2.0f;  // s an unattended window shows a full-screen ad (no window: unused)
}  // namespace

GameApp::GameApp(const Options& options, const std::string& assetsFolder)
    : options_(options),
      assetsFolder_(assetsFolder),
      // A replay plays on the recorded progress, in memory: the player's own store is never touched.
      prefs_(options.replay ? PrefsStore::InMemory() : PrefsStore::Open(ResolvePrefsPath(options.prefs))) {}

GameApp::~GameApp() {
  replay_.Finish();
  window_.reset();  // before the engine it draws
}

bool GameApp::Setup() {
  if (!replay_.Start(options_, assetsFolder_, prefs_, std::cerr)) return false;
  GameSetupOptions setup;
  setup.assetsDir = assetsFolder_;
  setup.seed = options_.seed;
  setup.headless = options_.headless;
  setup.soundDevice = !options_.headless && !options_.screenshot;
  DataErrors errors;
  engine_ = CreateGameEngine(setup, prefs_, errors);
  if (!errors.empty()) {
    std::fprintf(stderr, "%s", errors.ToString().c_str());
    return false;
  }
  engine_->builder().SetCheckRecord(OpenTemplateCheckRecord(options_, assetsFolder_));
  engine_->world().SetService<MatchObserver>(this);
  if (options_.autoplay) AddBot();
  replay_.Attach(*engine_);  // in the bot's place: a replay's touches come back at the bot's point of the frame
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
  if (replay_.replaying()) return false;  // the recording presses its own buttons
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
  lastResult_ = report.ToText();
  std::cout << (options_.json ? report.ToJson() : lastResult_) << std::endl;
#if TR_WEB_PAGE
  // The recording so far (flushed line by line) reaches browser storage with the match's progress.
  web::WebPage::Get().RequestStorageSync();
#endif
}

int GameApp::Run() {
  if (!Setup()) return 2;
  return options_.headless ? RunHeadless() : RunWindow();
}

void GameApp::BeginRun(bool window) {
  World& world = engine_->world();
  playing_ = options_.autoplay || replay_.replaying();
  // A session recorded in a window ends where its recording ends, after however many matches. A bot in a
  // window plays on until it is closed (or until the screenshot), unless --matches says how many.
  wanted_ = 1;
  if (replay_.playsWholeSession() || (window && options_.matches == 0 && !options_.screenshot)) {
    wanted_ = std::numeric_limits<int>::max();
  } else if (options_.matches > 0) {
    wanted_ = options_.matches;
  }
  // A screenshot ends the run itself: the last results stay on screen until it is taken.
  stopAfterMatches_ = !(window && options_.screenshot);
  // Without --matches, a bot started in the menu plays one match from there.
  const bool fromMenu = options_.matches > 0 || (playing_ && world.currentScene() == 0);
  sceneSeen_ = world.currentScene();
  matchSeen_ = GameManager::instance.get();
  sceneStartedAt_ = world.time().time;
  resultsAt_ = -1.0;
  menuAt_ = fromMenu ? world.time().time + kResultsPause : -1.0;
}

std::optional<int> GameApp::AfterFrame() {
  World& world = engine_->world();
  const double now = world.time().time;
  GameManager* match = GameManager::instance.get();
  if (world.currentScene() != sceneSeen_ || match != matchSeen_.get()) {
    sceneSeen_ = world.currentScene();
    matchSeen_ = match;
    sceneStartedAt_ = now;
  }
  if (resultsPending_) {
    resultsPending_ = false;
    if (matchesDone_ >= wanted_) {
      if (stopAfterMatches_) return 0;
    } else {
      resultsAt_ = now;
    }
  }
  if (resultsAt_ >= 0.0 && now - resultsAt_ >= kResultsPause) {
    resultsAt_ = -1.0;
    PressButton("Next Button");
  }
  if (menuAt_ >= 0.0 && now >= menuAt_ && world.currentScene() == 0) {
    menuAt_ = -1.0;
    PressButton("Start Button");
  }
  if (match && !match->resultsShown() && now - sceneStartedAt_ > options_.timeLimit) {
    MatchReport report = DescribeMatch(*match, world.currentScene(), prefs_);
    report.result = "timeout";
    report.gameTime = now - sceneStartedAt_;
    Print(report);
    return 3;
  }
  // Headless, nobody is there to stop a scene in which no match ever ends (a menu nobody leaves, a scene
  // without a match controller): the limit holds for it too.
  if (options_.headless && !match && now - sceneStartedAt_ > options_.timeLimit) {
    std::fprintf(stderr,
                 "tumblerun: scene %d: no match ended within the time limit of %g game seconds (--time-limit)\n",
                 world.currentScene(), options_.timeLimit);
    return 3;
  }
  if (replay_.reachedEnd()) return 0;
  return std::nullopt;
}

int GameApp::RunHeadless() {
  BeginRun(false);
  long frame = 0;
  for (;;) {
    if (options_.frames && frame >= *options_.frames) return 0;
    if (!engine_->RunFrame(replay_.FrameDelta(kHeadlessFrame))) {
      std::fprintf(stderr, "%s", engine_->lastErrors().ToString().c_str());
      return 2;
    }
    replay_.AfterFrame();
    ++frame;
    ++framesRun_;
    if (!playing_) {
      if (!options_.frames) return 0;  // nothing to wait for
      continue;
    }
    if (const std::optional<int> code = AfterFrame()) return *code;
  }
}

int GameApp::RunWindow() {
#if !TR_HAS_WINDOW
  std::fprintf(stderr, "tumblerun: built without the window (TUMBLERUN_WINDOW=OFF); run with --headless\n");
  return 1;
#else
  WindowRunSettings settings;
  if (options_.window) settings.window.size = *ParseWindowSize(*options_.window);  // checked when parsed
  settings.window.fullscreen = options_.fullscreen;
  settings.fontFile = FindInterfaceFont(assetsFolder_);
  settings.screenshot = options_.screenshot;
  settings.screenshotAt = options_.screenshotAt;
  settings.frames = options_.frames;
  settings.playerInput = !replay_.replaying();
  settings.frameDelta = [this](float measured) { return replay_.FrameDelta(measured); };
  // Nobody is there to close an ad while the bot plays (or a recording does).
  if (options_.autoplay || replay_.replaying()) settings.botClosesAdsAfter = kBotWatchesAds;
  if (options_.screenshot) {
    // The picture is the size asked for, pixel for pixel, drawn as fast as the machine allows.
    settings.window.fitToDisplay = false;
    settings.window.highDpi = false;
    settings.window.vsync = false;
  }
#if TR_WEB_PAGE
  // The browser runs the frames once this returns: the runner stays with the app, which stays with the page.
  window_ = std::make_shared<WindowRunner>(*engine_, settings);
  std::string error;
  if (!window_->Open(error)) {
    std::fprintf(stderr, "tumblerun: %s\n", error.c_str());
    return 1;
  }
  BeginRun(true);
  web::RunFrameLoop([this] { return PageFrame(); });
  return 0;
#else
  WindowRunner window(*engine_, settings);
  std::string error;
  if (!window.Open(error)) {
    std::fprintf(stderr, "tumblerun: %s (--headless runs without a window)\n", error.c_str());
    return 1;
  }
  BeginRun(true);
  return window.Run([this] { return BetweenWindowFrames(); });
#endif
#endif
}

std::optional<int> GameApp::BetweenWindowFrames() {
  ++framesRun_;
  replay_.AfterFrame();
  if (!playing_) return std::nullopt;  // a person plays: nothing to do between frames
  return AfterFrame();
}

#if TR_WEB_PAGE
bool GameApp::PageFrame() {
  try {
    const std::optional<int> code = window_->Step([this] { return BetweenWindowFrames(); });
    windowPaused_ = window_->paused();
    if (!code) return true;
    // The run is over (a replay played out, a bot's time limit): the last picture stays on the page.
    replay_.Finish();
    web::WebPage::Get().RequestStorageSync();
    std::printf("tumblerun: the game ended (exit code %d)\n", *code);
    std::fflush(stdout);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tumblerun: fatal: %s\n", e.what());
  }
  return false;
}
#endif

}  // namespace tr
