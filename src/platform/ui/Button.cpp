/*
 * Carries out a click in a fixed order: the observer hears of it, the data bindings run, `clicked`
 * is raised, and the observer is told that handling is over.
 */
#include "platform/ui/Button.h"

#include "platform/core/World.h"
#include "platform/ui/InputObserver.h"

namespace tr {

void Button::Describe(TypeBuilder<Button>& t) {
  t.Field("onClick", &Button::onClick)
      .Field("interactable", &Button::interactable)
      .Operation("Click", &Button::ClickFromData)
      .Operation("SetInteractable", &Button::SetInteractable);
}

bool Button::Click() {
  if (!isActiveAndEnabled() || !interactable) return false;
  // The bindings may destroy this button (a menu closing itself); keep what the notification needs.
  const Ref<Component> self(this);
  InputObserver* observer = world().service<InputObserver>();
  if (observer) observer->OnButtonClick(*this);
  // Its destructor runs on return, after `clicked`, so inputs made by C++ listeners also fall
  // inside this click's handling.
  const InputHandling handling(observer);
  if (const ComponentRegistry* registry = world().service<ComponentRegistry>()) FireAll(onClick, *registry);
  if (self) clicked.Raise();
  return true;
}

void Button::SetInteractable(bool value) {
  interactable = value;
  // Clears a press in progress, so pressed() does not stay true on a button that no longer clicks.
  if (!value) pressed_ = false;
}

}  // namespace tr
