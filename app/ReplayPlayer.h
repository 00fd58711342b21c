// ReplayPlayer: plays a recording's inputs back into the game in place of the bot or the mouse (--replay).
// Each input lands where it did when recorded:
//  - at the same point of the same frame when this run's frames are the recording's — a headless session
//    replayed headless (fixed 1/60 s frames), or a window's session whose recorded frame lengths the loop
//    runs (FrameDelta): with the window's input, where the bot acts (the player's driver object is made
//    where the bot would be), or after the frame, as recorded;
//  - otherwise just before the same physics step, through Engine's before-step hook, which is what the
//    game's movement sees.
// Touches go to PlayerInputUI.Move — where the touch surface and the bot send them — buttons are clicked and
// text edits ended through their components. It reads no window and prints no results.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/ReplayFile.h"
#include "platform/core/Ref.h"

namespace tr {

class Engine;
class PlayerInputUI;
class World;

class ReplayPlayer {
 public:
  // `sameFrames`: this run's frames repeat the recording's without recorded lengths (both headless).
  // `tail`: how long a recording without its end line or frames plays on after its last input, s.
  // Mismatches (a button that is not there) are reported on `warnings`, which must outlive the player.
  ReplayPlayer(ReplayRecording recording, bool sameFrames, double tail, std::ostream& warnings);
  ReplayPlayer(const ReplayPlayer&) = delete;
  ReplayPlayer& operator=(const ReplayPlayer&) = delete;

  // Adds the driver object (call it where the bot would be added), the input-phase system and the
  // before-step hook. The player must outlive every frame the engine runs after this.
  void Attach(Engine& engine);

  // The length to run the next frame with: the recorded one while there is one, else `measured`.
  float FrameDelta(float measured);

  // The delivery points: the input phase, the driver's frame call and the before-step hook call the first
  // three; the loop calls AfterFrame() after each frame.
  void InInput();
  void InFrame();
  void BeforeStep(std::uint64_t step);
  void AfterFrame();

  // Every input has been played and the recording's last step (and frame) is reached; without an end line
  // (a crash), its last recorded frame has run, or, with no frames recorded, `tail` seconds have passed
  // since the last input.
  bool reachedEnd() const;
  std::size_t played() const { return next_; }

 private:
  bool framesRepeat() const { return sameFrames_ || framesFollowed_; }
  void DeliverAt(ReplayEvent::Phase phase);
  void Deliver(const ReplayEvent& event);
  void Warn(const ReplayEvent& event, const std::string& what);

  ReplayRecording recording_;
  bool sameFrames_ = false;
  bool framesFollowed_ = false;  // the frame running now has its recorded length
  double tail_ = 0.0;            // s
  std::ostream& warnings_;
  std::size_t next_ = 0;        // the first event not yet played
  double lastInputAt_ = 0.0;    // game time of the last input played, s
  int warningsLeft_ = 10;       // a diverged replay reports its first mismatches, not hundreds
  World* world_ = nullptr;      // not owned
  Ref<PlayerInputUI> surface_;  // cached, as the bot caches it
};

}  // namespace tr
