/*
 * Writes a countdown number and then GO into one label, timed by two clocks: seconds since the
 * scene's first frame while the match waits, and seconds since play was first seen after that.
 * OnFrame works out the number and its age and beeps when the number changes; Show turns the age
 * into text, colour and scale. Nothing is drawn until the first frame has stamped startedAt_.
 */
#include "ui/StartCountdown.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/SoundManager.h"
#include "match/GameManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace tr {

namespace {
const std::string kGoText = "GO";
const std::string kNoNumber;

// A number lands big and settles to its size in a quarter second, then fades out in its last fifth.
float PopScale(float age) {
  // Eases out with a square: scale 1.7 at age 0, 1.175 at 0.125 s, and exactly 1 from 0.25 s on.
  const float t = std::clamp(age / 0.25f, 0.0f, 1.0f);
  return 1.0f + 0.7f * (1.0f - t) * (1.0f - t);
}
float FadeOut(float age, float length) { return std::clamp((length - age) / (0.2f * length), 0.0f, 1.0f); }
}  // namespace

void StartCountdown::Describe(TypeBuilder<StartCountdown>& t) {
  t.Field("label", &StartCountdown::label)
      .Field("beep", &StartCountdown::beep)
      .Field("goBeep", &StartCountdown::goBeep)
      .Field("countdown", &StartCountdown::countdown)
      .Field("goShownFor", &StartCountdown::goShownFor)
      .Field("numberColor", &StartCountdown::numberColor)
      .Field("goColor", &StartCountdown::goColor);
}

const std::string& StartCountdown::shown() const {
  const Text* text = label.get();
  return text ? text->text : kNoNumber;
}

void StartCountdown::OnFirstFrame() {
  // The match controller spawns the runners and starts its countdown in the scene's first frame too.
  startedAt_ = world().time().time;
  if (Text* text = label.get()) text->SetText("");
}

void StartCountdown::Beep(const std::shared_ptr<const AudioClipFile>& clip) {
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(clip);
}

void StartCountdown::Show(int number, float age) {
  Text* text = label.get();
  if (!text) return;
  const bool go = number == 0;
  text->SetText(go ? kGoText : std::to_string(number));
  Color c = go ? goColor : numberColor;
  c.a *= FadeOut(age, go ? goShownFor : 1.0f);
  text->SetColor(c);
  const float s = PopScale(age);
  text->transform().SetLocalScale(glm::vec3(s, s, 1.0f));
}

void StartCountdown::OnFrame() {
  const GameManager* match = GameManager::instance.get();
  Text* text = label.get();
  if (!match || !text || startedAt_ < 0.0) return;
  const double now = world().time().time;
  if (match->gameState == GameState::Gameplay || goAt_ >= 0.0) {
    // goAt_ is set once and then holds this branch, so GO runs its full time and is cleared even
    // if the match leaves Gameplay meanwhile.
    if (goAt_ < 0.0) {
      goAt_ = now;
      lastNumber_ = 0;
      Beep(goBeep);
    }
    const auto age = static_cast<float>(now - goAt_);
    if (age < goShownFor) {
      Show(0, age);
    } else if (!text->text.empty()) {
      text->SetText("");
    }
    return;
  }
  const auto remaining = static_cast<float>(static_cast<double>(countdown) - (now - startedAt_));
  if (remaining <= 0.0f) return;  // the match is about to start; GO shows when it does
  // With 2.4 s left the number is 3 and its age 0.6 s. A countdown above 9 s holds 9 with a
  // negative age, which the clamps draw at full size and opacity.
  const int number = std::clamp(static_cast<int>(std::ceil(remaining)), 1, 9);
  if (number != lastNumber_) {
    lastNumber_ = number;
    Beep(beep);
  }
  Show(number, static_cast<float>(number) - remaining);
}

}  // namespace tr
