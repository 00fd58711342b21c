#include "ui/UIManager.h"

#include <cstdint>
#include <string>

#include "ads/AdManager.h"
#include "match/GameManager.h"
#include "platform/animation/AnimationController.h"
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
  if (!instance.Claim(*this)) world().Destroy(object());
}

void UIManager::InitTracker(CharacterController& runner, CharacterInfoRef skin, float scale) {
  SceneObject* panel = HUDPanel.get();
  SceneObject* marker = Spawn(world(), trackerTemplate, panel ? &panel->transform() : nullptr);
  if (!marker) return;
  if (Tracker* tracker = marker->GetComponent<Tracker>()) tracker->SetUp(runner, std::move(skin), scale);
}

void UIManager::GameOver() {
  if (AdManager* ads = AdManager::instance.get()) ads->ShowInterstitial();
  GameManager* match = GameManager::instance.get();
  if (match && match->levelType == LevelType::Bonus) {
    const BonusCharacterController* crowd = BonusCharacterController::instance.get();
    const auto n = static_cast<std::int32_t>(crowd ? crowd->bonusCharacters.size() : 0);
    PrefsStore& prefs = Prefs(world());
    const std::int32_t level = prefs.GetInt(keys::kPlayerLevel, 0);
    // A 32-bit product, wrapping like the coin award's instead of overflowing.
    const auto coins = static_cast<std::int32_t>(static_cast<std::uint32_t>(n) * static_cast<std::uint32_t>(level));
    if (Text* t = bonusCoins.get()) t->SetText(std::to_string(coins));
    if (Text* t = finished.get()) t->SetText(std::to_string(n));
    if (Text* t = playerLevel.get()) t->SetText(std::to_string(prefs.GetInt(keys::kPlayerLevel, 0)));
  }
  if (AnimationController* anim = gameOverAnim.get()) anim->SetTrigger("Open");
}

void PanelSwitch::Describe(TypeBuilder<PanelSwitch>& t) {
  t.Field("show", &PanelSwitch::show).Field("hide", &PanelSwitch::hide).Operation("ShowScreen", &PanelSwitch::ShowScreen);
}

void PanelSwitch::ShowScreen() {
  for (const Ref<SceneObject>& o : hide) {
    if (SceneObject* obj = o.get()) obj->SetActive(false);
  }
  for (const Ref<SceneObject>& o : show) {
    if (SceneObject* obj = o.get()) obj->SetActive(true);
  }
}

}  // namespace tr
