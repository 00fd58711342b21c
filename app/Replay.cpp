/*
 * Sets up a recording, a replay or both for one run. Start creates a player and a recorder as the
 * options ask, and the later calls pass on to whichever of the two exists. The replay is handled
 * first because it changes the options and saved values that a new recording's header is then made
 * from. Start must succeed before Attach and the frame calls are of use.
 */
#include "app/Replay.h"

#include <iostream>
#include <variant>

#include "app/BuildId.h"
#include "app/ReplayFile.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PrefsStore.h"

namespace tr {

// Defined here, where ReplayPlayer and ReplayRecorder are complete types: the unique_ptr members
// need that to destroy them.
Replay::Replay() = default;
Replay::~Replay() = default;

bool Replay::Start(Options& options, const std::string& assetsFolder, PrefsStore& prefs, std::ostream& errors) {
  std::string assets;  // digest of the assets folder, computed once for both files
  if (options.replay || options.record) assets = AssetsDigest(assetsFolder);

  if (options.replay) {
    std::string error;
    std::optional<ReplayRecording> recording = ReadReplayFile(*options.replay, error);
    if (!recording) {
      errors << "tumblerun: cannot replay: " << error << "\n";
      return false;
    }
    const ReplayHeader& h = recording->header;
    const std::string build = BuildId();
    // A different build hides the assets warning, so at most one of the two is printed. A
    // recording without an assets digest is not compared.
    if (h.build != build) {
      errors << "tumblerun: warning: " << *options.replay << " was recorded by build " << h.build << ", this is "
             << build << ": the replay may play out differently\n";
    } else if (!h.assets.empty() && h.assets != assets) {
      errors << "tumblerun: warning: " << *options.replay
             << " was recorded with other assets: the replay may play out differently\n";
    }
    options.seed = h.seed;
    options.scene = h.scene;
    options.matches = h.matches;
    // A recording that carries no time limit leaves the one already in the options.
    if (h.timeLimit) options.timeLimit = *h.timeLimit;
    options.autoplay = false;
    for (const PrefsStore::Entry& entry : h.prefs) {
      if (const auto* number = std::get_if<std::int32_t>(&entry.value)) {
        prefs.SetInt(entry.key, *number);
      } else {
        prefs.SetText(entry.key, std::get<std::string>(entry.value));
      }
    }
    // Must be read before the move below: `h` refers into `recording`, which is given away there.
    recordedHeadless_ = h.headless;
    // A headless session's fixed frames repeat in a headless replay; a window's, when the loop runs their
    // recorded lengths (FrameDelta).
    const bool sameFrames = h.headless && options.headless;
    player_ = std::make_unique<ReplayPlayer>(std::move(*recording), sameFrames, options.timeLimit, errors);
  }

  // Uses the options and saved values as the replay above left them, so recording a replay again
  // stores the replayed seed, scene and progress.
  if (options.record) {
    ReplayHeader h;
    h.seed = options.seed;
    h.build = BuildId();
    h.scene = options.matches > 0 ? 0 : options.scene;  // --matches starts at the menu
    h.matches = options.matches;
    h.timeLimit = options.timeLimit;
    h.headless = options.headless;
    h.assets = assets;
    h.prefs = prefs.List();
    std::string error;
    recorder_ = ReplayRecorder::Create(*options.record, h, error);
    if (!recorder_) {
      errors << "tumblerun: cannot record: " << error << "\n";
      return false;
    }
  }
  return true;
}

void Replay::Attach(Engine& engine) {
  if (recorder_) recorder_->Attach(engine);
  if (player_) player_->Attach(engine);
}

void Replay::AfterFrame() {
  // The recorder first: a press the player makes now is marked as between frames when recorded again.
  if (recorder_) recorder_->AfterFrame();
  if (player_) player_->AfterFrame();
}

void Replay::Finish() {
  if (recorder_) recorder_->Finish();
}

bool Replay::reachedEnd() const { return player_ && player_->reachedEnd(); }

// Without a player the measured length passes through unchanged.
float Replay::FrameDelta(float measured) { return player_ ? player_->FrameDelta(measured) : measured; }

}  // namespace tr
