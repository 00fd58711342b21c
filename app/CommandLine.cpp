/*
 * Turns argv into an Options struct and decides whether the program goes on. ParseCommandLine
 * first declares the options and subcommands, each bound to a field of the caller's struct or to a
 * local, and nothing is read until the single parse call near its end. The validators run inside
 * that call and refuse a value by returning a message, which CLI11 reports as bad usage. Fields of
 * options that were not given keep the values the caller passed in.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/Version.h"

namespace tr {

// The fourth conversion is there to fail: "540x960" fills three and passes, while "540x960p" also
// fills `rest`, giving four, and "540" fills only one. Negative sides get through the scan and are
// stopped by the range test.
std::optional<glm::ivec2> ParseWindowSize(const std::string& text) {
  int w = 0;
  int h = 0;
  char x = 0;
  char rest = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X')) return std::nullopt;
  if (w < 64 || h < 64 || w > 16384 || h > 16384) return std::nullopt;
  return glm::ivec2(w, h);
}

namespace {

constexpr std::uint64_t kMaxSeed = ~std::uint64_t{0};  // any: a clock seed uses all 64 bits
constexpr std::uint64_t kMaxFrames = 1'000'000'000;    // about 190 days of 1/60 s frames
constexpr double kMaxTimeLimit = 1'000'000.0;          // game seconds
constexpr std::uint64_t kMaxMatches = 1'000'000;

// Whole numbers in plain digits only: CLI11 alone would turn "-1" into 2^64 - 1 and a number too long
// for 64 bits into the largest one, and both would play the same race.
CLI::Validator WholeNumber(std::uint64_t min, std::uint64_t max) {
  const std::string range = std::to_string(min) + " to " + std::to_string(max);
  return CLI::Validator(
      [min, max, range](std::string& text) -> std::string {
        std::uint64_t value = 0;
        const char* end = text.data() + text.size();
        // from_chars on an unsigned type takes no sign, no blank and no "0x", and reports a number
        // beyond 64 bits as an error instead of clamping it. For "12a" it succeeds but stops at
        // the "a", so the test below also compares `stop` with `end`.
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        if (text.empty() || error != std::errc() || stop != end || value < min || value > max) {
          return "expected a whole number from " + range + ", got " + text;
        }
        // An empty string tells CLI11 that the value passed.
        return {};
      },
      range);
}

// strtod reads the whole text or the value is refused: "1e3" passes as 1000, "5s" leaves the "s"
// over. "inf", "nan" and numbers too large for a double fail the isfinite test, and 0 fails
// because the limit must be above it.
CLI::Validator Seconds(double max) {
  return CLI::Validator(
      [max](std::string& text) -> std::string {
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value) || !(value > 0.0) ||
            value > max) {
          return "expected a number of game seconds above 0 and at most " + std::to_string(static_cast<long>(max)) +
                 ", got " + text;
        }
        return {};
      },
      "SECONDS");
}

constexpr const char* kControls =
    "Controls in the window: hold the left mouse button, a finger or the space key to run, let go to stop. "
    "Escape leaves a level for the menu, and quits from the menu. F3 shows frames per second, frame time and "
    "physics steps per frame. The game pauses while its window is minimised or in the background.";

}  // namespace

std::optional<int> ParseCommandLine(int argc, char** argv, Options& o) {
  CLI::App app{"Tumble Run: hold to run, let go to stop, reach the finish before the others."};
  app.footer(kControls);
  app.set_version_flag("--version", std::string("tumblerun ") + kVersion);
  app.add_flag("--headless", o.headless, "Run without a window (fixed 1/60 s frames)");
  app.add_flag("--autoplay", o.autoplay, "Let a bot play: it presses and releases the touch surface");
  app.add_flag("--json", o.json, "Print result lines as JSON objects");
  // The build list says which indices exist; the engine names its range when one does not.
  app.add_option("--scene", o.scene, "Build index of the scene to start in (0 is the menu)");
  // The pointer is kept so that, after parsing, the count can tell an explicit "--seed 1" from the
  // default of the same value.
  CLI::Option* seed = app.add_option("--seed", o.seed,
                                     "Seed for every random draw of the game (default 1; a game started in a window "
                                     "without it, and not taking a screenshot or recording, seeds from the clock)")
                          ->check(WholeNumber(0, kMaxSeed));
  app.add_option("--prefs", o.prefs, "Preference store file (else $TUMBLERUN_PREFS, else the user's data folder)");
  app.add_option("--assets", o.assets,
                 "Assets folder (default: the one installed beside the game; in a build folder, the source tree's)");
  CLI::Option* noCache =
      app.add_flag("--no-cache", o.noCache, "Check every template at start, keeping no record of the ones found clean");
  app.add_option("--cache-dir", o.cacheDir,
                 "Folder of the record of templates already checked for this build and these assets (else "
                 "$XDG_CACHE_HOME/tumblerun, else ~/.cache/tumblerun); a missing or damaged record means they "
                 "are checked again")
      ->excludes(noCache);
  app.add_option("--frames", o.frames, "Stop after this many frames")->check(WholeNumber(0, kMaxFrames));
  app.add_option("--time-limit", o.timeLimit,
                 "Game seconds after which a match counts as not ending (headless: also a scene in which no "
                 "match ends)")
      ->check(Seconds(kMaxTimeLimit));
  // Zero is refused because GameApp reads a match count of 0 as "option not given".
  app.add_option("--matches", o.matches, "Play this many matches in a row, starting at the menu")
      ->check(WholeNumber(1, kMaxMatches));
  // excludes() looks the other option up by name, so --headless has to be declared before this.
  CLI::Option* screenshot =
      app.add_option("--screenshot", o.screenshot,
                     "Save a PNG of the window at --at seconds of game time and exit (frames of 1/60 s, as "
                     "headless; works under xvfb-run)")
          ->excludes("--headless");
  app.add_option("--at", o.screenshotAt, "Game time of the screenshot, s")
      ->check(CLI::NonNegativeNumber)
      ->needs(screenshot);
  // Uses the same parser as the window setup, which dereferences its result without testing it
  // again.
  app.add_option("--window", o.window, "Window size, WxH (default 540x960)")->check([](const std::string& value) {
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
  // These locals receive the parsed values, and the callback below captures them by reference; it
  // runs during app.parse, while they are still alive.
  std::int32_t intValue = 0;
  std::string textValue;
  auto* intOpt = set->add_option("--int", intValue, "An integer value");
  auto* textOpt = set->add_option("--text", textValue, "A text value");
  intOpt->excludes(textOpt);
  set->callback([&] {
    o.prefsCommandArgs.action = PrefsCommand::Action::Set;
    // Tests whether the option was given, not its value, so "--int 0" is stored too. With neither
    // option, both fields stay as they were.
    if (*intOpt) o.prefsCommandArgs.intValue = intValue;
    if (*textOpt) o.prefsCommandArgs.textValue = textValue;
  });
  prefs->callback([&] { o.prefsCommand = true; });

  try {
    app.parse(argc, argv);
    o.seedGiven = seed->count() > 0;
  } catch (const CLI::ParseError& e) {
    // exit() prints the help, version or error text and returns the code: 0 for help and version,
    // nonzero for bad usage.
    return app.exit(e);
  }
  return std::nullopt;
}

}  // namespace tr
