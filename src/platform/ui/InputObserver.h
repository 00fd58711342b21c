// InputObserver: hears every player input at the moment it reaches the game — the touch surface's
// press and release as the player's control receives them, a button click, the end of a text edit, a
// key that leaves the level — whoever made it (a finger, the mouse, a bot, a replay). The replay recorder is one. It
// changes nothing; the world holds at most one, as a service, and each input point reports to it.
#pragma once

namespace tr {

class Button;
class TextField;

class InputObserver {
 public:
  virtual ~InputObserver() = default;
  virtual void OnTouch(bool down) = 0;
  // Before the click's bindings run (they may destroy the button).
  virtual void OnButtonClick(const Button& button) = 0;
  // Before onEndEdit is raised; the field's text is the edit's result.
  virtual void OnTextEdited(const TextField& field) = 0;
  // The player asked for another scene (Escape in a level: the menu), before the request is made.
  virtual void OnSceneRequest(int buildIndex) = 0;
  // The touch, click or edit reported last has been handled. Inputs reported in between were made by the game while
  // handling it (a binding that clicks another button): they follow from it, so a replay of the first
  // brings them about again by itself.
  virtual void OnInputHandled() = 0;
};

// Tells the observer (if any) that an input's handling is over when it goes out of scope, on every way
// out of an input point.
class InputHandling {
 public:
  explicit InputHandling(InputObserver* observer) : observer_(observer) {}
  InputHandling(const InputHandling&) = delete;
  InputHandling& operator=(const InputHandling&) = delete;
  ~InputHandling() {
    if (observer_) observer_->OnInputHandled();
  }

 private:
  InputObserver* observer_;
};

}  // namespace tr
