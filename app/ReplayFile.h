// ReplayFile: the recording format, JSON lines. Line 1 is the header (the session's settings and saved
// progress); then, in the order they happened, one line per input that reached the game and, for a session
// in a window, one line per frame with its length; then an end line:
//   {"seed":1,"build":"0.1.0+99f1c31a2b","scene":1,"matches":0,"time_limit":600.0,"headless":true,...}
//   {"step":153,"frame":460,"phase":"frame","touch":true}
//   {"step":2101,"frame":6304,"phase":"after","button":"Level Interface/Game Over/Next Button"}
//   {"step":2301,"frame":6903,"phase":"input","field":"Menu Interface/Name Field","text":"Ana"}
//   {"frame":6903,"dt":0.016683}
//   {"step":4410,"frame":13231,"phase":"after","scene":0}
//   {"step":4410,"frame":13231,"phase":"after","end":true}
// "step" is the number of physics steps run before the input (the index of the first step that saw it),
// "frame" the frame counter then, "phase" where in that frame: "input" (with the window's input, before
// the frame's steps), "frame" (after them, where the bot acts) or "after" (once the frame had run).
// This file parses and formats lines; ReplayRecorder writes them and ReplayPlayer plays them.
#pragma once

#include <cstddef>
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
  enum class Kind { Touch, Button, TextEdit, Scene, End };
  enum class Phase { Input, Frame, After };
  Kind kind = Kind::Touch;
  std::uint64_t step = 0;              // physics steps run before the input
  std::optional<std::uint64_t> frame;  // GameTime::frameCount then (absent: place it by step only)
  Phase phase = Phase::Frame;          // where in that frame
  bool down = false;                   // Touch: pressed (true) or lifted
  std::string target;                  // Button, TextEdit: the object's names from its root down, joined by '/'
  int index = 0;                       // among the objects with that path and component, in the world's order
  std::string text;                    // TextEdit: the text the edit ended with
  int scene = 0;                       // Scene: the build index the player asked for (Escape: the menu)
};

struct ReplayRecording {
  ReplayHeader header;
  std::vector<ReplayEvent> events;  // in order; never an End
  std::optional<ReplayEvent> end;   // absent when the recording session did not finish (a crash)
  // A window session's frame lengths (clamped, as the engine ran them), s: frameDeltas[i] for frame
  // firstFrame + i. Empty for a headless session, whose frames are all 1/60 s.
  std::uint64_t firstFrame = 1;
  std::vector<float> frameDeltas;
};

// What a recording may hold before it is refused unread: far more than a session of this game writes (a
// window session writes about 30 bytes a frame, 6.5 MB an hour; a store holds a few dozen values), far less
// than would make reading it take minutes or gigabytes.
struct ReplayLimits {
  std::size_t fileBytes = std::size_t{64} << 20;  // the whole file (about ten hours in a window)
  std::size_t lineBytes = std::size_t{1} << 20;   // any one line, the header included
  std::size_t savedValues = 10000;                // the header's "prefs"
};

std::string FormatReplayHeader(const ReplayHeader& header);
std::string FormatReplayEvent(const ReplayEvent& event);
std::string FormatReplayFrame(std::uint64_t frame, float delta);

// Reads a whole recording; nullopt with `error` naming the file, the line and the field of the first problem
// (`name` is the file name used in messages). Blank lines are skipped; unknown header fields are ignored.
// Saved values come back sorted by key, as the store lists them. Reading stops at the first limit passed.
std::optional<ReplayRecording> ParseReplay(std::istream& in, const std::string& name, std::string& error,
                                           const ReplayLimits& limits = {});
std::optional<ReplayRecording> ReadReplayFile(const std::filesystem::path& file, std::string& error);

}  // namespace tr
