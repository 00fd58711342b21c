/*
 * Declares the command line with its three subcommands, parses it into one options struct per
 * subcommand, and runs the one that was named. Parsing and running have separate try blocks,
 * because they fail with different exit statuses: 2 for a usage error, 1 for an exception out of a
 * command. Otherwise the command's own return value is the status. Output goes to the two streams
 * passed in.
 */
#include "tools/LevelTool.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <ostream>

#include "app/Version.h"
#include "tools/CheckCommand.h"
#include "tools/PlaceEventsCommand.h"
#include "tools/PreviewCommand.h"

namespace tr {

int RunLevelTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 const std::string& executableDir) {
  CLI::App app{
      "tumblerun-level: the level tool of Tumble Run. Places the camera events of a scene on its "
      "event path, checks levels by their data and by headless matches with the bot, and draws a "
      "top view of a course.",
      "tumblerun-level"};
  // Exactly one subcommand must be named; none at all is a parse error and ends with status 2.
  app.require_subcommand(1);
  app.set_version_flag("--version", std::string("tumblerun-level ") + kVersion);

  // The options below bind to the fields of this struct by reference, so it has to stay alive
  // until parsing is done. Its initial values are the defaults, which capture_default_str copies
  // into the help text at the moment it is called.
  PlaceEventsOptions place;
  CLI::App* placeCmd = app.add_subcommand("place-events", "Place the camera event triggers on the event path");
  placeCmd->footer(
      "Creates the missing trigger of each camera event (PathEvents) under its PathEvents object and puts every "
      "existing one at its distance on the event path (a distance beyond the path's length continues from its "
      "start). A trigger created by one pass is placed by the next. Files that change are rewritten in their "
      "own indentation; a second run changes nothing. Exit status 1 when a file cannot be placed.");
  placeCmd->add_option("scenes", place.scenes, "scene files")->required()->check(CLI::ExistingFile);
  // Both limits are allowed values; 0 or 101 is refused while parsing, before a scene is touched.
  placeCmd->add_option("--passes", place.passes, "placement passes")->capture_default_str()->check(CLI::Range(1, 100));
  placeCmd->add_option("--assets", place.assets,
                       "the assets folder (default: the one holding the file's scenes/ folder)");

  CheckOptions check;
  CLI::App* checkCmd = app.add_subcommand("check", "Check level data, then play headless matches with the bot");
  checkCmd->footer(
      "Checks level scenes: every loader error, then the level's own rules (camera events placed, spikes with a "
      "beat, lanes through the finish line, a spawn point per crowd member, one unraced \"Event Path\", cameras "
      "for every angle used, loader ranges), one line each; then plays headless matches with the bot and prints "
      "finish rate, median and 90th-percentile match time, falls per runner, the player's win rate, the "
      "enemies' finish rate and the share of frames in which a hazard or another runner lay on the line from the "
      "camera to the player's head, without fading and still opaque with it (bonus levels: the mean survivors). Scenes "
      "are played by their index in "
      "scenes/build.json; match i plays with seed + i. Exit status 1 on a data problem or a match that does not end.");
  checkCmd->add_option("scenes", check.scenes, "scene files (the build list file itself is checked as such)")
      ->required()
      ->check(CLI::ExistingFile);
  // Zero is within the range on purpose, as it asks for the data check without matches.
  checkCmd->add_option("--runs", check.runs, "matches per level (0: data only)")
      ->capture_default_str()
      ->check(CLI::Range(0, 100000));
  checkCmd->add_option("--seed", check.seed, "seed of the first match; match i plays with seed + i")
      ->capture_default_str();
  // PositiveNumber refuses zero as well as negative values.
  checkCmd->add_option("--time-limit", check.timeLimit, "game seconds before a match counts as not ending")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  checkCmd->add_option("--assets", check.assets,
                       "the assets folder (default: the one holding the file's scenes/ folder)");
  checkCmd->add_flag("--verbose", check.verbose, "print each match's result line");
  checkCmd->add_flag("--json", check.json,
                     "print the figures as one JSON object per level (a key per column, percentages in percent)");

  PreviewOptions preview;
  // Comes from the caller and not from an option, so it is set before parsing and no argument can
  // change it.
  preview.executableDir = executableDir;
  CLI::App* previewCmd = app.add_subcommand("preview", "Draw a top view of a course into a PNG");
  previewCmd->footer(
      "Draws a top view of a course into a PNG: lanes as coloured lines, hazards as shapes by type, jump and "
      "ladder zones, camera events as labelled bands, the finish line.");
  previewCmd->add_option("scene", preview.scene, "the scene file")->required()->check(CLI::ExistingFile);
  // Has no ExistingFile check, unlike the scene, since the PNG may not exist yet.
  previewCmd->add_option("--out", preview.out, "the PNG to write")->required();
  previewCmd->add_option("--assets", preview.assets,
                         "the assets folder (default: the one holding the file's scenes/ folder)");
  previewCmd->add_option("--font", preview.font, "a TrueType font for the labels (default: the game's)");

  try {
    // CLI11 takes its argument vector in reverse order and consumes it from the back, so the
    // arguments are turned round first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    // Help and version requests also arrive here as exceptions. For them exit prints to `out` and
    // returns 0; for real errors it prints to `err` and returns one of CLI11's own codes, all of
    // which are folded into 2.
    const int code = app.exit(e, out, err);
    return code == 0 ? 0 : 2;
  }
  try {
    // A subcommand converts to true when it was given on the command line, so at most one of these
    // branches runs.
    if (*placeCmd) return RunPlaceEvents(place, out, err);
    if (*checkCmd) return RunCheck(check, out, err);
    if (*previewCmd) return RunPreview(preview, out, err);
  } catch (const std::exception& e) {
    // Library failures (a full disk, an allocation) end the run with a message instead of a signal.
    err << "tumblerun-level: " << e.what() << "\n";
    return 1;
  }
  // Only reached if no subcommand was parsed, which require_subcommand already turns into an error
  // above; it gives the function a status on every path.
  return 2;
}

}  // namespace tr
