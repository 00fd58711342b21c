/*
 * Merges contacts into a single press by watching contacts_ go from empty to one entry and back to
 * empty. Down and Up append events to the caller's list, while Move just records travel for the
 * later tap decision. Keys borrow hover_, the last known mouse position, as their place on the
 * screen.
 */
#include "platform/window/TouchTracker.h"

#include <algorithm>

namespace tr {

// The pointer is valid until contacts_ next grows or shrinks.
TouchTracker::Contact* TouchTracker::Find(InputSource source, std::int64_t id) {
  const auto it = std::find_if(contacts_.begin(), contacts_.end(),
                               [&](const Contact& c) { return c.source == source && c.id == id; });
  return it == contacts_.end() ? nullptr : &*it;
}

void TouchTracker::Down(InputSource source, std::int64_t id, glm::vec2 position, std::vector<InputEvent>& out) {
  if (Find(source, id) != nullptr) return;
  if (source == InputSource::Keyboard) position = hover_;
  if (source == InputSource::Mouse) hover_ = position;
  contacts_.push_back(Contact{source, id, position, 0.0f});
  if (contacts_.size() == 1) {
    InputEvent event;
    event.type = InputEventType::PointerDown;
    event.source = source;
    event.position = position;
    out.push_back(event);
  }
}

void TouchTracker::Move(InputSource source, std::int64_t id, glm::vec2 position) {
  if (source == InputSource::Mouse) hover_ = position;
  // Keeping the maximum means a drag of 30 px that returns to its start is still no tap at a slop
  // of 24.
  if (Contact* c = Find(source, id)) c->travelled = std::max(c->travelled, glm::distance(c->start, position));
}

void TouchTracker::Up(InputSource source, std::int64_t id, glm::vec2 position, std::vector<InputEvent>& out) {
  Contact* c = Find(source, id);
  if (c == nullptr) return;
  if (source == InputSource::Keyboard) position = hover_;
  if (source == InputSource::Mouse) hover_ = position;
  // Copied first, because erasing leaves c on the next contact or past the end.
  const Contact lifted = *c;
  contacts_.erase(contacts_.begin() + (c - contacts_.data()));

  if (contacts_.empty()) {
    InputEvent event;
    event.type = InputEventType::PointerUp;
    event.source = lifted.source;
    event.position = position;
    out.push_back(event);
  }
  // A key has no place on the screen, so it never presses interface buttons.
  const float travelled = std::max(lifted.travelled, glm::distance(lifted.start, position));
  // Runs even while other contacts stay down, so a second finger can tap during a hold; for the
  // last contact, Tap follows PointerUp.
  if (lifted.source != InputSource::Keyboard && travelled <= settings_.tapSlop) {
    InputEvent tap;
    tap.type = InputEventType::Tap;
    tap.source = lifted.source;
    tap.position = position;
    out.push_back(tap);
  }
}

void TouchTracker::LiftAll(std::vector<InputEvent>& out) {
  if (contacts_.empty()) return;
  InputEvent event;
  event.type = InputEventType::PointerUp;
  event.source = contacts_.back().source;
  // Contacts store no current position, so the start stands in.
  event.position = contacts_.back().source == InputSource::Keyboard ? hover_ : contacts_.back().start;
  contacts_.clear();
  out.push_back(event);
}

}  // namespace tr
