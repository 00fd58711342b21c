// Button: a click target. A click is a pointer that goes down on the button and comes up on it again
// (UiSystem tracks that); it fires the onClick bindings, then the C++ `clicked` notification.
// Bindings are called through the world's ComponentRegistry service (the Engine provides it).
// How a pressed button looks is the renderer's or the game's business; `pressed()` tells them.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Notification.h"
#include "platform/data/Binding.h"
#include "platform/data/ComponentRegistry.h"

namespace tr {

class Button : public Component {
 public:
  std::vector<Binding> onClick;  // fired in order on every click
  bool interactable = true;      // false: still takes the pointer (nothing under it is hit) but never clicks
  Notification<> clicked;        // for game code that listens in C++; raised after the bindings

  static void Describe(TypeBuilder<Button>& t);

  // Whether a pointer that went down on this button is still held.
  bool pressed() const { return pressed_; }

  // Clicks as if tapped (bots, tests, keyboard shortcuts); false, doing nothing, when inactive, disabled
  // or not interactable.
  bool Click();
  void SetInteractable(bool value);

 protected:
  void OnDisable() override { pressed_ = false; }

 private:
  friend class UiSystem;
  void ClickFromData() { Click(); }  // data operations return nothing
  bool pressed_ = false;
};

}  // namespace tr
