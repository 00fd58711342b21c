// AutoPlayer: a bot in place of the player's finger (--autoplay). It looks ahead from the player's runner
// (or the crowd's lead members) the way enemies do, with rays along the runner's forward direction against
// the hazard layers, and presses or releases the touch surface — PlayerInputUI.Move — after a short,
// seeded reaction delay, exactly as a finger would.
#pragma once

#include "platform/core/Random.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/LayerMask.h"

namespace tr {

class PlayerInputUI;

class AutoPlayer : public Component {
 public:
  float sightDistance = 2.6f;  // ray length, units: a little more than a full-speed runner needs to stop
  float rayHeight = 1.2f;      // the upper rays, above the runner's feet, units
  float minReaction = 0.05f;   // s between seeing a change and the finger acting on it
  float maxReaction = 0.2f;    // s
  LayerMask obstacleLayer{1u << 8};
  std::uint64_t seed = 1;

  static void Describe(TypeBuilder<AutoPlayer>& t);

  // Whether the finger is down now.
  bool holding() const { return holding_; }

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  bool WantsToRun();
  bool StandsStill();
  void Press(bool hold);

  Random random_;
  Ref<PlayerInputUI> surface_;
  bool holding_ = false;
  bool wasPlaying_ = false;
  bool pendingDecision_ = false;
  double actAt_ = -1.0;
};

}  // namespace tr
