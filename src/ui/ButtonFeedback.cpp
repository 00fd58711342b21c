/*
 * Polls the scene's buttons every frame and derives press and release edges by comparing each one
 * with the state remembered from the frame before. The down edge plays the click, the up edge
 * stores a time, and the scale follows from the held state or from the age of the release. Once
 * the spring has run out, the button's scale is no longer written.
 */
#include "ui/ButtonFeedback.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"

namespace tr {

void ButtonFeedback::Describe(TypeBuilder<ButtonFeedback>& t) {
  t.Field("click", &ButtonFeedback::click)
      .Field("squash", &ButtonFeedback::squash)
      .Field("springSeconds", &ButtonFeedback::springSeconds)
      .Field("overshoot", &ButtonFeedback::overshoot);
}

glm::vec2 ButtonFeedback::Release(float age) const {
  if (springSeconds <= 0.0f || age >= springSeconds) return glm::vec2(1.0f);
  // A damped spring: out past rest, back, and settled by springSeconds.
  const float t = std::clamp(age / springSeconds, 0.0f, 1.0f);
  // With overshoot 0.12, a quarter of the way through the sine is 1 and the wobble 0.75 * 0.12 =
  // 0.09, giving a scale of (0.946, 1.09); at three quarters it is -0.03, giving (1.018, 0.97).
  const float wobble = std::sin(t * 3.14159265f * 2.0f) * (1.0f - t) * overshoot;
  return glm::vec2(1.0f - wobble * 0.6f, 1.0f + wobble);
}

ButtonFeedback::Watched& ButtonFeedback::Watch(Button& button) {
  for (Watched& w : watched_) {
    if (w.button.get() == &button) return w;
  }
  std::erase_if(watched_, [](const Watched& w) { return !w.button; });
  // Growing the vector can move its entries, so a reference from an earlier call must not be kept;
  // OnFrame finishes with one before asking for the next.
  watched_.push_back(Watched{&button, false, -1.0});
  return watched_.back();
}

void ButtonFeedback::OnFrame() {
  const double now = world().time().time;
  scratch_.clear();
  world().FindComponentsOfType(scratch_);
  for (Button* button : scratch_) {
    Watched& w = Watch(*button);
    // A held button that stops being active counts as let go.
    const bool pressed = button->pressed() && button->isActiveAndEnabled();
    if (pressed && !w.pressed) {
      if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(click);
    }
    if (!pressed && w.pressed) w.releasedAt = now;
    w.pressed = pressed;
    glm::vec2 scale(1.0f);
    if (pressed) {
      scale = squash;
    } else if (w.releasedAt >= 0.0) {
      scale = Release(static_cast<float>(now - w.releasedAt));
      // Release() already gives exactly 1 at this age, so the final write below leaves the button
      // at rest size.
      if (now - w.releasedAt >= static_cast<double>(springSeconds)) w.releasedAt = -1.0;
    } else {
      continue;  // at rest: leave its scale to whoever else sets it
    }
    button->transform().SetLocalScale(glm::vec3(scale, 1.0f));
  }
}

}  // namespace tr
