/*
 * Translates SDL events one at a time into the frame's event list. Mouse, finger and space bar
 * contacts go through the tracker, which is handed that list to report presses and releases, while
 * keys, text and window changes are appended directly. Mouse positions arrive in window points and
 * finger positions as fractions of the window, and both are converted to drawable pixels first.
 * SetSurface therefore has to be called with the current sizes before events are translated.
 */
#include "platform/window/SdlInput.h"

#include <algorithm>

namespace tr {

SdlInput::SdlInput(TouchTrackerSettings settings) : settings_(settings), tracker_(settings) {}

// Sizes are raised to at least 1 so that the division cannot hit zero. A 540 x 960 window with a
// 1080 x 1920 drawable gives a scale of 2, so a mouse at (100, 50) maps to (200, 100). The stored
// settings keep the unscaled slop, so repeated calls do not compound the factor.
void SdlInput::SetSurface(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
  window_ = glm::max(windowSize, glm::ivec2(1));
  drawable_ = glm::max(drawableSize, glm::ivec2(1));
  scale_ = glm::vec2(drawable_) / glm::vec2(window_);
  // The slop is meant in screen points, which is what a finger sees.
  tracker_.SetTapSlop(settings_.tapSlop * std::max(scale_.x, scale_.y));
}

glm::vec2 SdlInput::FromWindowPoints(int x, int y) const {
  return glm::vec2(static_cast<float>(x), static_cast<float>(y)) * scale_;
}

// A Resized event carries the size last given to SetSurface, not the one in the SDL event, so the
// new size must be set before that event is translated.
void SdlInput::Push(InputFrame& frame, InputEventType type) {
  InputEvent event;
  event.type = type;
  if (type == InputEventType::Resized) event.size = drawable_;
  frame.events.push_back(event);
}

void SdlInput::Translate(const SDL_Event& event, InputFrame& frame) {
  auto& out = frame.events;
  switch (event.type) {
    // A touch also arrives as a synthesised mouse event (which == SDL_TOUCH_MOUSEID) and, where
    // the hint is on, a mouse as a synthesised touch (touchId == SDL_MOUSE_TOUCHID): the copies
    // are dropped so that one contact is counted once.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        tracker_.Down(InputSource::Mouse, 0, FromWindowPoints(event.button.x, event.button.y), out);
      } else {
        tracker_.Up(InputSource::Mouse, 0, FromWindowPoints(event.button.x, event.button.y), out);
      }
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      // Moves are not given the event list, so motion adds no event to the frame.
      tracker_.Move(InputSource::Mouse, 0, FromWindowPoints(event.motion.x, event.motion.y));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      // SDL reports finger positions from 0 to 1: 0.5 on a drawable 1080 wide is pixel 540.
      const glm::vec2 position(event.tfinger.x * static_cast<float>(drawable_.x),
                               event.tfinger.y * static_cast<float>(drawable_.y));
      // Fingers are told apart by their id. Mouse and keyboard have a single contact each and use
      // 0, with the source keeping them distinct.
      const std::int64_t id = event.tfinger.fingerId;
      if (event.type == SDL_FINGERDOWN) {
        tracker_.Down(InputSource::Finger, id, position, out);
      } else if (event.type == SDL_FINGERUP) {
        tracker_.Up(InputSource::Finger, id, position, out);
      } else {
        tracker_.Move(InputSource::Finger, id, position);
      }
      break;
    }
    case SDL_KEYDOWN: TranslateKey(event.key, true, frame); break;
    case SDL_KEYUP: TranslateKey(event.key, false, frame); break;
    case SDL_TEXTINPUT:
      if (textInput_ && event.text.text[0] != '\0') {
        InputEvent text;
        text.type = InputEventType::Text;
        text.text = event.text.text;
        out.push_back(std::move(text));
      }
      break;
    case SDL_WINDOWEVENT: TranslateWindowEvent(event.window, frame); break;
    case SDL_APP_WILLENTERBACKGROUND:
      // Contacts are lifted first, so that any release stands in the list before the event that
      // caused it.
      tracker_.LiftAll(out);
      Push(frame, InputEventType::Minimised);
      break;
    case SDL_APP_DIDENTERFOREGROUND: Push(frame, InputEventType::Restored); break;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      // Closing the last window makes SDL send both a close event and SDL_QUIT; the flag keeps
      // that to one Quit per frame.
      if (!frame.quitRequested) Push(frame, InputEventType::Quit);
      frame.quitRequested = true;
      break;
    default: break;
  }
  frame.pointerHeld = tracker_.Held();
  frame.surfaceSize = drawable_;
}

void SdlInput::TranslateKey(const SDL_KeyboardEvent& event, bool down, InputFrame& frame) {
  auto& out = frame.events;
  const SDL_Keycode key = event.keysym.sym;
  if (key == SDLK_SPACE) {
    // The release always goes through, so a press made before text input started still ends.
    if (!down) {
      // With text input on, a space press is left to arrive as typed text. Otherwise only the
      // first press counts, since key repeats would report the same contact again.
      tracker_.Up(InputSource::Keyboard, 0, glm::vec2(0.0f), out);
    } else if (!textInput_ && event.repeat == 0) {
      tracker_.Down(InputSource::Keyboard, 0, glm::vec2(0.0f), out);
    }
    return;
  }
  // The remaining keys act on the press alone, so their releases are dropped.
  if (!down) return;
  InputKey mapped = InputKey::None;
  switch (key) {
    case SDLK_BACKSPACE: mapped = InputKey::Backspace; break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: mapped = InputKey::Enter; break;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: mapped = InputKey::Escape; break;  // a phone's back button
    case SDLK_F3: mapped = InputKey::F3; break;
    default: return;
  }
  // Holding backspace deletes on; the other keys act once per press.
  if (event.repeat != 0 && mapped != InputKey::Backspace) return;
  InputEvent keyEvent;
  keyEvent.type = InputEventType::Key;
  keyEvent.source = InputSource::Keyboard;
  keyEvent.key = mapped;
  out.push_back(keyEvent);
}

void SdlInput::TranslateWindowEvent(const SDL_WindowEvent& event, InputFrame& frame) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // Releases outside an unfocused window never arrive, so every contact counts as lifted.
      tracker_.LiftAll(frame.events);
      Push(frame, InputEventType::FocusLost);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: Push(frame, InputEventType::FocusGained); break;
    case SDL_WINDOWEVENT_MINIMIZED:
      // A minimised window may miss the releases too, so held contacts end here as they do on
      // losing focus.
      tracker_.LiftAll(frame.events);
      Push(frame, InputEventType::Minimised);
      break;
    case SDL_WINDOWEVENT_RESTORED: Push(frame, InputEventType::Restored); break;
    // SDL sends this for every size change, including those made by the program, while its
    // separate resized event covers only outside changes. Handling just this one avoids reporting
    // a resize twice.
    case SDL_WINDOWEVENT_SIZE_CHANGED: Push(frame, InputEventType::Resized); break;
    case SDL_WINDOWEVENT_CLOSE:
      if (!frame.quitRequested) Push(frame, InputEventType::Quit);
      frame.quitRequested = true;
      break;
    default: break;
  }
}

}  // namespace tr
