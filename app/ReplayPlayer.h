// ReplayPlayer: plays a recording's inputs back into the game in place of the bot or the mouse (--replay).
// Each input lands where it did when recorded:
//  - at the same moment of the same frame when this run's frames are the recording's (a headless session
//    replayed headless: fixed 1/60 s frames): the bot's touches in the frame phase, at the bot's place in
//    it (the player's driver object is created where the bot would be), the app's button presses after the
//    frame;
//  - otherwise (a window's measured frames) just before the same physics step, through Engine's before-step
//    hook, which is what the game's movement sees.
// Touches go to PlayerInputUI.Move — where the touch surface and the bot send them — buttons are clicked and
// text edits ended through their components. It does not read the window or print results.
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
  // `sameFrames`: this run's frames repeat the recording's, so inputs may be placed by frame. A recording
  // without its end line (the session crashed) ends `tail` game seconds after its last input. Mismatches (a
  // button that is not there) are reported on `warnings`, which must outlive the player.
  ReplayPlayer(std::vector<ReplayEvent> events, std::optional<ReplayEvent> end, bool sameFrames, double tail,
               std::ostream& warnings);
  ReplayPlayer(const ReplayPlayer&) = delete;
  ReplayPlayer& operator=(const ReplayPlayer&) = delete;

  // Adds the driver object (call it where the bot would be added) and the before-step hook. The player must
  // outlive every frame the engine runs after this.
  void Attach(Engine& engine);

  // The delivery points (the first two are called by the driver and the hook).
  void InFrame();
  void BeforeStep(std::uint64_t step);
  void AfterFrame();  // the loop, after each frame

  // Every input has been played and the recording's last step (and frame) is reached, or, without an end
  // line, `tail` seconds have passed since the last input.
  bool reachedEnd() const;
  std::size_t played() const { return next_; }

 private:
  enum class Point { InFrame, AfterFrame };
  void DeliverAt(Point point);
  void Deliver(const ReplayEvent& event);
  void Warn(const ReplayEvent& event, const std::string& what);

  std::vector<ReplayEvent> events_;
  std::optional<ReplayEvent> end_;
  bool sameFrames_ = false;
  double tail_ = 0.0;           // s
  double lastInputAt_ = 0.0;    // game time of the last input played, s
  std::ostream& warnings_;
  std::size_t next_ = 0;        // the first event not yet played
  int warningsLeft_ = 10;       // a diverged replay reports its first mismatches, not hundreds
  World* world_ = nullptr;      // not owned
  Ref<PlayerInputUI> surface_;  // cached, as the bot caches it
};

}  // namespace tr
