// TouchHint: tells the player what the finger must do. A finger that went down before the start of play,
// or before a fall, does not move the runner (the touch rules stay as they are); so whenever play runs and
// the player's runner stands waiting for a fresh press (at GO with a finger already down, after a revive), a
// pulsing "Tap to run" shows until the next press. A new player's first race shows how to play at GO.
#pragma once

#include <string>

#include "platform/data/ComponentRegistry.h"

namespace tr {

class CharacterController;
class PointerSurface;
class Text;
class UiImage;

class TouchHint : public Component {
 public:
  Ref<Text> label;
  Ref<UiImage> backdrop;  // shown behind the label while it says something
  float backdropAlpha = 0.7f;
  Ref<PointerSurface> surface;  // the touch surface the player presses
  std::string tapText = "Tap to run";
  std::string firstRaceText = "Hold to run, let go to stop";
  float firstRaceShownFor = 3.5f;  // s after GO
  float pulsesPerSecond = 1.6f;

  static void Describe(TypeBuilder<TouchHint>& t);

  // Whether "Tap to run" is up now.
  bool tapShown() const { return tapShown_; }
  const std::string& shown() const;

 protected:
  void OnFrame() override;

 private:
  CharacterController* PlayersRunner();
  void Show(const std::string& text, float pulse);

  Ref<CharacterController> runner_;
  bool playing_ = false;     // play ran last frame
  bool runnerDown_ = false;  // the player's runner lay as a ragdoll last frame
  bool needsPress_ = false;  // the runner waits for a press that has not come
  unsigned presses_ = 0;     // the surface's press count last frame
  double firstRaceUntil_ = -1.0;
  bool tapShown_ = false;
};

}  // namespace tr
