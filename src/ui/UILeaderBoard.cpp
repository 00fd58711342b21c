#include "ui/UILeaderBoard.h"

#include <string>

#include "match/GameManager.h"
#include "platform/animation/AnimationController.h"
#include "platform/core/World.h"
#include "platform/data/SceneBuilder.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace tr {

namespace {
constexpr std::size_t kEliminatedRow = 2;  // the third row is always shown as eliminated

void Show(const Ref<UiImage>& image, bool shown) {
  if (UiImage* i = image.get()) i->object().SetActive(shown);
}
}  // namespace

void UILeaderInfo::Describe(TypeBuilder<UILeaderInfo>& t) {
  t.Field("mainPanel", &UILeaderInfo::mainPanel)
      .Field("placeText", &UILeaderInfo::placeText)
      .Field("nameText", &UILeaderInfo::nameText)
      .Field("firstImage", &UILeaderInfo::firstImage)
      .Field("deadImage", &UILeaderInfo::deadImage)
      .Field("lineAnim", &UILeaderInfo::lineAnim)
      .Field("colorSets", &UILeaderInfo::colorSets);
}

void UILeaderInfo::SetLeaderInfo(int place, const std::string& name, bool dead, bool isPlayer) {
  UiImage* panel = mainPanel.get();
  Text* nameLabel = nameText.get();
  Text* placeLabel = placeText.get();
  if (place == 1) {
    Show(firstImage, true);
    if (placeLabel) placeLabel->object().SetActive(false);
    Show(deadImage, false);
    if (panel) panel->color = colorSets.place.panelColor;
  } else if (dead) {
    Show(firstImage, false);
    if (placeLabel) placeLabel->object().SetActive(false);
    Show(deadImage, true);
    if (AnimationController* line = lineAnim.get()) line->object().SetActive(true);
    if (panel) panel->color = colorSets.dead.panelColor;
    if (nameLabel) nameLabel->color = colorSets.dead.textColor;
  } else {
    Show(firstImage, false);
    if (placeLabel) {
      placeLabel->object().SetActive(true);
      placeLabel->SetText(std::to_string(place));
    }
    Show(deadImage, false);
    if (panel) panel->color = colorSets.place.panelColor;
    if (nameLabel) nameLabel->color = colorSets.place.textColor;
  }
  if (nameLabel) nameLabel->SetText(name);
  if (isPlayer) {
    if (panel) panel->color = colorSets.player.panelColor;
    if (nameLabel) nameLabel->color = colorSets.player.textColor;
  }
}

void UILeaderBoard::Describe(TypeBuilder<UILeaderBoard>& t) {
  t.Field("leaderInfoTemplate", &UILeaderBoard::leaderInfoTemplate).Field("infoPlaces", &UILeaderBoard::infoPlaces);
}

void UILeaderBoard::OnCreate() {
  GameManager* match = GameManager::instance.get();
  if (!match || match->levelType == LevelType::Bonus) return;
  // Rows only for places that have a finished runner; the other holders stay empty.
  for (std::size_t i = 0; i < infoPlaces.size() && i < match->finishedPlayers.size(); ++i) {
    SceneObject* runner = match->finishedPlayers[i].get();
    Transform* holder = infoPlaces[i].get();
    if (!runner || !holder) continue;
    SceneObject* row = Spawn(world(), leaderInfoTemplate, holder);
    UILeaderInfo* info = row ? row->GetComponent<UILeaderInfo>() : nullptr;
    if (info) info->SetLeaderInfo(static_cast<int>(i) + 1, runner->name(), i == kEliminatedRow, runner->CompareTag("Player"));
  }
}

}  // namespace tr
