#include "app/GameApp.h"

#include <cstdio>

#include "app/GameRegistry.h"
#include "platform/prefs/PrefsPath.h"

namespace tr {

GameApp::GameApp(const Options& options, const std::string& assetsFolder)
    : options_(options), assetsFolder_(assetsFolder), prefs_(PrefsStore::Open(ResolvePrefsPath(options.prefs))) {}

GameApp::~GameApp() = default;

bool GameApp::Setup() {
  EngineSettings settings;
  settings.assetsDir = assetsFolder_;
  settings.seed = options_.seed;
  engine_ = std::make_unique<Engine>(settings);
  engine_->world().SetService(&prefs_);
  RegisterGame(*engine_);
  DataErrors errors;
  if (!engine_->LoadBuildList(errors) || !engine_->LoadScene(options_.scene, errors)) {
    std::fprintf(stderr, "%s", errors.ToString().c_str());
    return false;
  }
  return true;
}

int GameApp::Run() {
  if (!Setup()) return 2;
  return RunHeadless();
}

int GameApp::RunHeadless() {
  constexpr float kHeadlessFrame = 1.0f / 60.0f;
  long frame = 0;
  while (!options_.frames || frame < *options_.frames) {
    if (!engine_->RunFrame(kHeadlessFrame)) {
      std::fprintf(stderr, "%s", engine_->lastErrors().ToString().c_str());
      return 2;
    }
    ++frame;
    if (!options_.frames && !options_.autoplay) break;  // nothing to wait for
  }
  return 0;
}

}  // namespace tr
