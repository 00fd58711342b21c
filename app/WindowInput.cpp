/*
 * Turns window events into calls on the engine's services and into flags that the frame loop reads
 * between frames. Handle dispatches each event; presses, releases, text and editing keys are
 * queued in UiSystem, while pausing, quitting and the overlay are state kept here. downToGame_
 * links a press to its release, so the interface gets a release only after a press it was given.
 * Services are looked up for each event and may be absent.
 */
#include "app/WindowInput.h"

#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/graphics/AdOverlay.h"
#include "platform/ui/InputObserver.h"
#include "platform/ui/UiSystem.h"

namespace tr {

WindowInput::WindowInput(Engine& engine, WindowInputSettings settings) : engine_(engine), settings_(settings) {}

void WindowInput::SetPaused(bool paused) {
  // Losing focus and being minimised can both arrive for one departure; the second changes nothing
  // and the audio is not told again.
  if (paused_ == paused) return;
  paused_ = paused;
  if (AudioSystem* audio = Audio(engine_.world())) audio->SetPaused(paused);
}

void WindowInput::PointerDown(glm::vec2 position) {
  World& world = engine_.world();
  UiSystem* ui = world.service<UiSystem>();
  // Ads lie over the game: what lands on one is theirs.
  if (SimulatedAdNetwork* network = world.service<SimulatedAdNetwork>()) {
    const AdHit hit = AdOverlay::HitTest(*network, ui ? ui->windowSize() : glm::ivec2(540, 960), position);
    if (hit == AdHit::Close) network->CloseTopFullScreenAd();
    // A press anywhere on an ad stops here, not only one on its close button, so nothing beneath
    // it is pressed.
    if (hit != AdHit::None) return;
  }
  if (ui) {
    ui->QueuePointerDown(position);
    downToGame_ = true;
  }
}

void WindowInput::PointerUp(glm::vec2 position) {
  if (!downToGame_) return;
  downToGame_ = false;
  if (UiSystem* ui = engine_.world().service<UiSystem>()) ui->QueuePointerUp(position);
}

void WindowInput::Handle(const InputEvent& event) {
  World& world = engine_.world();
  UiSystem* ui = world.service<UiSystem>();
  switch (event.type) {
    case InputEventType::PointerDown:
      if (settings_.playerInput) PointerDown(event.position);
      break;
    // Not gated on playerInput, because PointerUp already drops a release that has no queued
    // press.
    case InputEventType::PointerUp: PointerUp(event.position); break;
    case InputEventType::Tap: break;  // buttons click through the down / up pair in UiSystem
    case InputEventType::Text:
      if (ui && settings_.playerInput) ui->QueueTextInput(event.text);
      break;
    case InputEventType::Key:
      // Handled before the playerInput check, so the overlay can be toggled during a replay too.
      if (event.key == InputKey::F3) overlay_ = !overlay_;
      if (!settings_.playerInput) break;
      if (event.key == InputKey::Backspace && ui) ui->QueueBackspace();
      if (event.key == InputKey::Enter && ui) ui->QueueEnter();
      if (event.key == InputKey::Escape && world.currentScene() != 0) {
        if (InputObserver* observer = world.service<InputObserver>()) observer->OnSceneRequest(0);
        world.RequestSceneLoad(0);
      } else if (event.key == InputKey::Escape) {
        quit_ = true;  // the menu is the top: Escape there closes the game, as a phone's back button does
      }
      break;
    case InputEventType::FocusLost:
      if (settings_.pauseWhenAway) SetPaused(true);
      break;
    case InputEventType::Minimised:
      // Recorded even when pauseWhenAway is off, since it describes the window and not the pause.
      minimised_ = true;
      if (settings_.pauseWhenAway) SetPaused(true);
      break;
    case InputEventType::FocusGained: SetPaused(false); break;
    case InputEventType::Restored:
      minimised_ = false;
      SetPaused(false);
      break;
    case InputEventType::Resized:
      if (ui) ui->SetWindowSize(event.size.x, event.size.y);
      break;
    case InputEventType::Quit: quit_ = true; break;
  }
}

}  // namespace tr
