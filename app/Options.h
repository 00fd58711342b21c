// Options: what one run of tumblerun was asked to do, as the command line (app/CommandLine.h) or a replay
// sets it. Plain data, so the replay library and the game loops share it without the parser.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/prefs/PrefsCommand.h"

namespace tr {

struct Options {
  bool headless = false;             // no window: fixed 1/60 s frames as fast as the machine allows
  bool autoplay = false;             // a bot presses and releases the touch surface
  bool json = false;                 // one JSON object per result line
  int scene = 0;                     // build index to start in
  std::uint64_t seed = 1;            // seeds every random draw of the game
  bool seedGiven = false;            // --seed was given (else a window session seeds from the clock)
  std::optional<std::string> prefs;  // preference store file
  std::optional<std::string> assets;
  std::optional<std::string> cacheDir;  // where the record of checked templates lives
  bool noCache = false;                 // check every template at every start
  std::optional<long> frames;           // stop after this many frames
  double timeLimit = 600.0;             // game seconds before a match counts as not ending
  int matches = 0;                      // play this many matches in a row from the menu (0: one match from --scene)
  std::optional<std::string> screenshot;
  double screenshotAt = 0.0;
  std::optional<std::string> window;  // WxH
  bool fullscreen = false;
  std::optional<std::string> record;
  std::optional<std::string> replay;

  bool prefsCommand = false;
  PrefsCommand prefsCommandArgs;
};

}  // namespace tr
