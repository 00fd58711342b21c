// ReplayFile: the recording format, JSON lines. Line 1 is the header (the session's settings and saved
// progress), then one line per input in the order the inputs reached the game, then an end line:
//   {"seed":1,"build":"0.1.0+99f1c31a2b","scene":1,"matches":0,"time_limit":600,"headless":true,...}
//   {"step":153,"frame":460,"touch":true}
//   {"step":2101,"frame":6304,"between_frames":true,"button":"Game Over/Panel/Next Button"}
//   {"step":2301,"frame":6903,"field":"Menu/Name Field","text":"Ana"}
//   {"step":4410,"frame":13231,"end":true}
// This file parses and formats lines; ReplayRecorder writes them and ReplayPlayer plays them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "platform/prefs/PrefsStore.h"

namespace tr {

inline constexpr int kReplayFormat = 1;  // the "format" of files this build writes and reads

struct ReplayHeader {
  std::uint64_t seed = 1;                // --seed of the session
  std::string build;                     // BuildId() of the build that recorded it
  int scene = 0;                         // build index of the scene the session started in
  int matches = 0;                       // --matches (0: one match from `scene`)
  std::optional<double> timeLimit;       // --time-limit, game s (absent: the replaying command line's)
  bool headless = true;                  // recorded headless: fixed 1/60 s frames, so frames repeat exactly
  std::string assets;                    // AssetsDigest() of the assets folder ("" if unknown)
  std::vector<PrefsStore::Entry> prefs;  // the preference store when the session started
};

struct ReplayEvent {
  enum class Kind { Touch, Button, TextEdit, End };
  Kind kind = Kind::Touch;
  // Physics steps run before the input reached the game: the index of the first step that saw it.
  std::uint64_t step = 0;
  std::optional<std::uint64_t> frame;  // GameTime::frameCount then (absent: place it by step only)
  bool betweenFrames = false;          // after that frame had run, before the next one (the app's button presses)
  bool down = false;                   // Touch: pressed (true) or lifted
  std::string target;                  // Button, TextEdit: the object's names from its root down, joined by '/'
  int index = 0;                       // among the objects with that path and component, in the world's order
  std::string text;                    // TextEdit: the text the edit ended with
};

struct ReplayRecording {
  ReplayHeader header;
  std::vector<ReplayEvent> events;  // in order; never an End
  std::optional<ReplayEvent> end;   // absent when the recording session did not finish (a crash)
};

std::string FormatReplayHeader(const ReplayHeader& header);
std::string FormatReplayEvent(const ReplayEvent& event);

// Reads a whole recording; nullopt with `error` naming the file, the line and the field of the first problem
// (`name` is the file name used in messages). Blank lines are skipped; unknown header fields are ignored.
std::optional<ReplayRecording> ParseReplay(std::istream& in, const std::string& name, std::string& error);
std::optional<ReplayRecording> ReadReplayFile(const std::filesystem::path& file, std::string& error);

}  // namespace tr
