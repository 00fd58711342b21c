/*
 * Spawns the strip's markers while a race is set up and opens the game-over screen at its end.
 * GameOver first settles the full-screen ad, then fills in the bonus sum from the crowd and the
 * saved level, and last triggers the animation, so the panel opens with its numbers in place.
 * PanelSwitch stands apart and just toggles two lists of objects.
 */
#include "ui/UIManager.h"

#include <cstdint>
#include <string>

#include "ads/AdManager.h"
#include "match/GameManager.h"
#include "platform/animation/AnimationController.h"
#include "platform/core/Saturating.h"
#include "platform/core/World.h"
#include "platform/data/SceneBuilder.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Text.h"
#include "progress/SavedProgress.h"
#include "runners/BonusCharacterController.h"
#include "ui/Tracker.h"

namespace tr {

SingleInstance<UIManager> UIManager::instance;

void UIManager::Describe(TypeBuilder<UIManager>& t) {
  t.Field("HUDPanel", &UIManager::HUDPanel)
      .Field("bonusCoins", &UIManager::bonusCoins)
      .Field("playerLevel", &UIManager::playerLevel)
      .Field("finished", &UIManager::finished)
      .Field("gameOverAnim", &UIManager::gameOverAnim)
      .Field("trackerTemplate", &UIManager::trackerTemplate)
      .Operation("GameOver", &UIManager::GameOver);
}

void UIManager::OnCreate() {
  // A manager that can't claim the slot removes its whole scene object, along with the other
  // components on it.
  if (!instance.Claim(*this)) world().Destroy(object());
}

// The marker picks its row at creation from the number of runners already in the match's players
// list, so call this before adding the runner there; otherwise it lands one row too far up.
void UIManager::InitTracker(CharacterController& runner, CharacterInfoRef skin, float scale) {
  SceneObject* panel = HUDPanel.get();
  SceneObject* marker = Spawn(world(), trackerTemplate, panel ? &panel->transform() : nullptr);
  if (!marker) return;
  if (Tracker* tracker = marker->GetComponent<Tracker>()) tracker->SetUp(runner, std::move(skin), scale);
}

void UIManager::GameOver() {
  GameManager* match = GameManager::instance.get();
  // At most one full-screen ad at a match end: not over the one the match controller already showed.
  AdManager* ads = AdManager::instance.get();
  if (ads && !(match && match->interstitialShownAtEnd())) ads->ShowInterstitial();
  if (match && match->levelType == LevelType::Bonus) {
    const BonusCharacterController* crowd = BonusCharacterController::instance.get();
    // A missing crowd counts as 0 survivors, which makes the award 0 as well. With 12 survivors at
    // level 7 the labels read 12, 7 and 84.
    const std::int32_t n = ClampToInt32(static_cast<std::int64_t>(crowd ? crowd->bonusCharacters.size() : 0));
    PrefsStore& prefs = Prefs(world());
    const std::int32_t level = prefs.GetInt(keys::kPlayerLevel, 0);
    // The award as the match controller pays it, stopping at the counter's limit like the balance.
    const std::int32_t coins = SaturatingMul(n, level);
    if (Text* t = bonusCoins.get()) t->SetText(std::to_string(coins));
    if (Text* t = finished.get()) t->SetText(std::to_string(n));
    if (Text* t = playerLevel.get()) t->SetText(std::to_string(prefs.GetInt(keys::kPlayerLevel, 0)));
  }
  if (AnimationController* anim = gameOverAnim.get()) anim->SetTrigger("Open");
}

void PanelSwitch::Describe(TypeBuilder<PanelSwitch>& t) {
  t.Field("show", &PanelSwitch::show)
      .Field("hide", &PanelSwitch::hide)
      .Operation("ShowScreen", &PanelSwitch::ShowScreen);
}

void PanelSwitch::ShowScreen() {
  // Hiding goes first, so an object in both lists ends up active.
  for (const Ref<SceneObject>& o : hide) {
    if (SceneObject* obj = o.get()) obj->SetActive(false);
  }
  for (const Ref<SceneObject>& o : show) {
    if (SceneObject* obj = o.get()) obj->SetActive(true);
  }
}

}  // namespace tr
