// tumblerun: the game. In a window by default; `--headless` runs the same game without one.
#include <cstdio>
#include <exception>
#include <iostream>

#include "app/AssetsLocation.h"
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/SessionSeed.h"
#if TR_WEB_PAGE
#include "app/PageApp.h"
#endif
#include "platform/prefs/PrefsPath.h"
#include "platform/prefs/PrefsStore.h"

int main(int argc, char** argv) {
  tr::Options options;
  if (auto exitCode = tr::ParseCommandLine(argc, argv, options)) return *exitCode;
  try {
    if (options.prefsCommand) {
      // A command started beside another one (or a copy of the game that is closing) waits for it to finish.
      tr::PrefsStore store =
          tr::PrefsStore::Open(tr::ResolvePrefsPath(options.prefs), std::cerr, {.busyTimeoutMs = 2000});
      return tr::RunPrefsCommand(store, options.prefsCommandArgs, std::cout, std::cerr);
    }
    options.seed = tr::SessionSeed({options.seed, options.seedGiven, options.headless, options.screenshot.has_value(),
                                    options.record.has_value(), options.replay.has_value()},
                                   tr::ClockTicks());
    const std::string assets = tr::FindAssetsFolder(options.assets, argv[0]);
    if (const std::string problem = tr::AssetsFolderProblem(assets); !problem.empty()) {
      std::fprintf(stderr, "tumblerun: %s\n", problem.c_str());
      return 2;
    }
#if TR_WEB_PAGE
    // In a page the browser runs the frames after main() returns: the game stays with the page.
    return tr::RunInPage(std::make_unique<tr::GameApp>(options, assets));
#else
    tr::GameApp game(options, assets);
    return game.Run();
#endif
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tumblerun: fatal: %s\n", e.what());
    return 1;
  }
}
