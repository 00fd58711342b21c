#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>

#include "app/Version.h"

namespace tr {

std::optional<glm::ivec2> ParseWindowSize(const std::string& text) {
  int w = 0;
  int h = 0;
  char x = 0;
  char rest = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X')) return std::nullopt;
  if (w < 64 || h < 64 || w > 16384 || h > 16384) return std::nullopt;
  return glm::ivec2(w, h);
}

std::optional<int> ParseCommandLine(int argc, char** argv, Options& o) {
  CLI::App app{"Tumble Run: hold to run, let go to stop, reach the finish before the others."};
  app.set_version_flag("--version", std::string("tumblerun ") + kVersion);
  app.add_flag("--headless", o.headless, "Run without a window (fixed 1/60 s frames)");
  app.add_flag("--autoplay", o.autoplay, "Let a bot play: it presses and releases the touch surface");
  app.add_flag("--json", o.json, "Print result lines as JSON objects");
  app.add_option("--scene", o.scene, "Build index of the scene to start in")->check(CLI::NonNegativeNumber);
  CLI::Option* seed = app.add_option(
      "--seed", o.seed,
      "Seed for every random draw of the game (default 1; a game started in a window without it, and not "
      "taking a screenshot or recording, seeds from the clock)");
  app.add_option("--prefs", o.prefs, "Preference store file (else $TUMBLERUN_PREFS, else the user's data folder)");
  app.add_option("--assets", o.assets, "Assets folder (default: the installed one, else the source tree's)");
  app.add_option("--frames", o.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
  app.add_option("--time-limit", o.timeLimit, "Game seconds after which a match counts as not ending")
      ->check(CLI::PositiveNumber);
  app.add_option("--matches", o.matches, "Play this many matches in a row, starting at the menu")
      ->check(CLI::NonNegativeNumber);
  CLI::Option* screenshot =
      app.add_option("--screenshot", o.screenshot,
                     "Save a PNG of the window at --at seconds of game time and exit (frames of 1/60 s, as "
                     "headless; works under xvfb-run)")
          ->excludes("--headless");
  app.add_option("--at", o.screenshotAt, "Game time of the screenshot, s")
      ->check(CLI::NonNegativeNumber)
      ->needs(screenshot);
  app.add_option("--window", o.window, "Window size, WxH (default 540x960)")
      ->check([](const std::string& value) {
        return ParseWindowSize(value) ? std::string() : std::string("expected WxH, e.g. 1080x1920 (64 to 16384 each)");
      });
  app.add_flag("--fullscreen", o.fullscreen, "Fullscreen window");
  app.add_option("--record", o.record,
                 "Record the session to this file (JSON lines): the seed, the build, and every touch, button "
                 "press and name edit with the physics step it landed in");
  app.add_option("--replay", o.replay,
                 "Play a recorded session back in place of the bot or the mouse: its seed, scene, matches and "
                 "saved progress are used (the preference store is not touched)");

  CLI::App* prefs = app.add_subcommand("prefs", "Read and edit the preference store");
  prefs->require_subcommand(1);
  prefs->add_subcommand("list", "Every key and value, sorted by key")->callback([&] {
    o.prefsCommandArgs.action = PrefsCommand::Action::List;
  });
  CLI::App* get = prefs->add_subcommand("get", "The value of one key");
  get->add_option("key", o.prefsCommandArgs.key, "Key")->required();
  get->callback([&] { o.prefsCommandArgs.action = PrefsCommand::Action::Get; });
  CLI::App* set = prefs->add_subcommand("set", "Store a value under a key");
  set->add_option("key", o.prefsCommandArgs.key, "Key")->required();
  std::int32_t intValue = 0;
  std::string textValue;
  auto* intOpt = set->add_option("--int", intValue, "An integer value");
  auto* textOpt = set->add_option("--text", textValue, "A text value");
  intOpt->excludes(textOpt);
  set->callback([&] {
    o.prefsCommandArgs.action = PrefsCommand::Action::Set;
    if (*intOpt) o.prefsCommandArgs.intValue = intValue;
    if (*textOpt) o.prefsCommandArgs.textValue = textValue;
  });
  prefs->callback([&] { o.prefsCommand = true; });

  try {
    app.parse(argc, argv);
    o.seedGiven = seed->count() > 0;
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  return std::nullopt;
}

}  // namespace tr
