/*
 * Decides each frame whether the player needs a finger hint and writes it into the label. OnFrame
 * compares the touch surface's press count, the match state and the runner's state with those of
 * the frame before; the changes set or clear needsPress_, which brings up the tap hint. The
 * first-race hint runs on a clock started at GO and saved as shown, so it comes up in one race
 * only.
 */
#include "ui/TouchHint.h"

#include <cmath>
#include <numbers>

#include "match/GameManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/PointerSurface.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "progress/SavedProgress.h"
#include "runners/CharacterController.h"
#include "runners/PlayerInput.h"

namespace tr {

namespace {
const std::string kNoHint;
}

void TouchHint::Describe(TypeBuilder<TouchHint>& t) {
  t.Field("label", &TouchHint::label)
      .Field("backdrop", &TouchHint::backdrop)
      .Field("backdropAlpha", &TouchHint::backdropAlpha)
      .Field("surface", &TouchHint::surface)
      .Field("tapText", &TouchHint::tapText)
      .Field("firstRaceText", &TouchHint::firstRaceText)
      .Field("firstRaceShownFor", &TouchHint::firstRaceShownFor)
      .Field("pulsesPerSecond", &TouchHint::pulsesPerSecond);
}

const std::string& TouchHint::shown() const {
  const Text* text = label.get();
  return text ? text->text : kNoHint;
}

CharacterController* TouchHint::PlayersRunner() {
  // Looked up again on each call while the reference is empty, so a runner that appears late is
  // still found.
  if (!runner_) {
    if (const PlayerInput* input = world().FindComponentOfType<PlayerInput>()) runner_ = input->characterController;
  }
  return runner_.get();
}

// pulse runs from -1 to 1, giving a scale of 0.93 to 1.07 and a label alpha of 0.6 to 1; 0 draws a
// steady hint at scale 1 and alpha 0.8.
void TouchHint::Show(const std::string& text, float pulse) {
  Text* t = label.get();
  if (!t) return;
  if (t->text != text) t->SetText(text);
  const float s = 1.0f + 0.07f * pulse;
  // The label sits in its backdrop: the pulse scales whichever is outermost.
  UiImage* box = backdrop.get();
  (box ? box->transform() : t->transform()).SetLocalScale(glm::vec3(s, s, 1.0f));
  Color c = t->color;
  c.a = 0.8f + 0.2f * pulse;
  t->SetColor(c);
  if (box) {
    Color b = box->color;
    b.a = text.empty() ? 0.0f : backdropAlpha;
    box->SetColor(b);
  }
}

void TouchHint::OnFrame() {
  const GameManager* match = GameManager::instance.get();
  const PointerSurface* touch = surface.get();
  if (!match || !touch) return;
  const double now = world().time().time;
  const bool playing = match->gameState == GameState::Gameplay;
  const bool race = match->levelType == LevelType::Race;
  // Comparing counts rather than the held state catches a tap that went down and up between two
  // frames.
  const bool pressed = touch->presses() != presses_;
  presses_ = touch->presses();
  if (pressed) needsPress_ = false;

  if (playing && !playing_) {
    // GO: a finger that went down during the countdown has to come up and go down again.
    if (touch->held() && !pressed) needsPress_ = true;
    PrefsStore& prefs = Prefs(world());
    if (race && prefs.GetInt(keys::kRaceHintShown, 0) == 0) {
      prefs.SetInt(keys::kRaceHintShown, 1);
      firstRaceUntil_ = now + static_cast<double>(firstRaceShownFor);
    }
  }
  playing_ = playing;

  // Outside a race no runner is checked, so needsPress_ alone decides there.
  bool standing = true;
  if (race) {
    const CharacterController* runner = PlayersRunner();
    const bool down = runner && runner->moveState == MoveState::FreeFall;
    // Back on its lane after a fall: it stands until the next press, unless one came while it lay.
    if (runnerDown_ && !down && runner && runner->targetSpeed <= 0.0f) needsPress_ = true;
    runnerDown_ = down;
    standing = runner && runner->moveState == MoveState::OnTrack && runner->targetSpeed <= 0.0f;
  }

  tapShown_ = playing && needsPress_ && standing;
  const auto pulse = static_cast<float>(std::sin(2.0 * std::numbers::pi * static_cast<double>(pulsesPerSecond) * now));
  if (tapShown_) {
    // The tap hint wins over the first-race text, whose clock runs on behind it: 2 s of tapping
    // hint leaves 1.5 of the 3.5 s.
    Show(tapText, pulse);
  } else if (playing && now < firstRaceUntil_) {
    Show(firstRaceText, 0.0f);
  } else if (!shown().empty()) {
    Show(kNoHint, 0.0f);
  }
}

}  // namespace tr
