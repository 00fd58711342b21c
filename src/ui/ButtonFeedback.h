// ButtonFeedback: every button of the scene answers a finger — a click sound as it goes down, a squash
// while held and a springy stretch back when let go. One per scene; it only watches the buttons.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioAssets.h"
#include "platform/data/ComponentRegistry.h"

namespace tr {

class Button;

class ButtonFeedback : public Component {
 public:
  std::shared_ptr<const AudioClipFile> click;
  glm::vec2 squash{1.06f, 0.9f};  // scale while held
  float springSeconds = 0.35f;    // the wobble back to rest after release
  float overshoot = 0.12f;        // how far past rest the release stretches, share of the size

  static void Describe(TypeBuilder<ButtonFeedback>& t);

  // The scale a button takes `age` s after release from a squash.
  glm::vec2 Release(float age) const;

 protected:
  void OnFrame() override;

 private:
  struct Watched {
    Ref<Button> button;
    bool pressed = false;
    double releasedAt = -1.0;
  };
  Watched& Watch(Button& button);

  std::vector<Watched> watched_;
  std::vector<Button*> scratch_;
};

}  // namespace tr
