/*
 * Compares the crowd's size with the last number shown and rewrites the label when they differ. A
 * change also stamps a time, from which the panel's scale is worked out every frame while the
 * bonus runs; outside that the panel is switched off and the rest is skipped.
 */
#include "ui/CrowdCounter.h"

#include <algorithm>
#include <string>

#include "match/GameManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "runners/BonusCharacterController.h"

namespace tr {

void CrowdCounter::Describe(TypeBuilder<CrowdCounter>& t) {
  t.Field("label", &CrowdCounter::label).Field("panel", &CrowdCounter::panel);
}

void CrowdCounter::OnFrame() {
  const GameManager* match = GameManager::instance.get();
  const BonusCharacterController* crowd = BonusCharacterController::instance.get();
  // Up while the crowd runs; the results say the rest.
  const bool bonus = match && match->levelType == LevelType::Bonus && crowd && !match->resultsShown();
  if (SceneObject* p = panel.get(); p && p->activeSelf() != bonus) p->SetActive(bonus);
  if (!bonus) return;
  const int n = static_cast<int>(crowd->bonusCharacters.size());
  const double now = world().time().time;
  if (n != shown_) {
    // The first count replaces -1 and is no change in the crowd, so it does not pop.
    if (shown_ >= 0) changedAt_ = now;
    shown_ = n;
    if (Text* t = label.get()) t->SetText(std::to_string(n));
  }
  if (SceneObject* p = panel.get()) {
    const float t = changedAt_ < 0.0 ? 1.0f : std::clamp(static_cast<float>(now - changedAt_) / 0.3f, 0.0f, 1.0f);
    // The pop starts at 1.3 and eases to 1 over 0.3 s; after 0.15 s it is 1 + 0.3 * 0.25 = 1.075.
    const float s = 1.0f + 0.3f * (1.0f - t) * (1.0f - t);
    p->transform().SetLocalScale(glm::vec3(s, s, 1.0f));
  }
}

}  // namespace tr
