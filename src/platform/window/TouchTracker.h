// Turns individual contacts (mouse button, fingers, the space key) into the one touch surface
// the game plays with: down on the first contact, up when the last one lifts, taps per contact.
// It does no SDL translation: the window feeds it already-filtered contacts.
#pragma once

#include "platform/window/InputEvent.h"

#include <cstdint>
#include <vector>

namespace tr {

struct TouchTrackerSettings {
  float tapSlop = 24.0f;  // a contact that travels farther than this before lifting is no tap, px
};

class TouchTracker {
 public:
  explicit TouchTracker(TouchTrackerSettings settings = {}) : settings_(settings) {}

  // A contact is a source plus an id within it: the finger id for fingers, 0 for the mouse
  // button and the key. Each call appends the events it causes to `out`. A second down of a
  // contact that is already down and an up of one that is not are ignored, so a release that
  // arrives after focus loss lifted everything does not lift twice.
  void Down(InputSource source, std::int64_t id, glm::vec2 position, std::vector<InputEvent>& out);
  void Move(InputSource source, std::int64_t id, glm::vec2 position);
  void Up(InputSource source, std::int64_t id, glm::vec2 position, std::vector<InputEvent>& out);
  // Lifts every contact without taps (focus lost, app sent to the background).
  void LiftAll(std::vector<InputEvent>& out);

  // Mouse position even while no button is down, reported with keyboard presses.
  void Hover(glm::vec2 position) { hover_ = position; }

  void SetTapSlop(float px) { settings_.tapSlop = px; }

  bool Held() const { return !contacts_.empty(); }
  std::size_t ContactCount() const { return contacts_.size(); }

 private:
  struct Contact {
    InputSource source = InputSource::None;
    std::int64_t id = 0;
    glm::vec2 start{0.0f};
    float travelled = 0.0f;  // farthest distance from start, px
  };
  Contact* Find(InputSource source, std::int64_t id);

  TouchTrackerSettings settings_;
  std::vector<Contact> contacts_;  // in the order they went down
  glm::vec2 hover_{0.0f};
};

}  // namespace tr
