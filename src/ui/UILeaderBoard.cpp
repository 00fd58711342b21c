/*
 * Builds the race's result rows once, when the board is created, from the match's list of finished
 * runners. ShownPlaces picks which finishers get a row, OnCreate spawns a row under each holder,
 * and SetLeaderInfo fills it with place, name and colours. The finishing order must be complete by
 * then, since later changes to the list don't reach the board.
 */
#include "ui/UILeaderBoard.h"

#include <string>

#include "match/GameManager.h"
#include "platform/animation/AnimationController.h"
#include "platform/core/World.h"
#include "platform/data/SceneBuilder.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "progress/SavedProgress.h"

namespace tr {

namespace {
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

// First place is tested before dead, because in a race of two the winner is also among the last
// two and must not be crossed out. The winner's name keeps the template's text colour unless it is
// the player's.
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
  // Comes after the branches so that the player's colours replace those of the place or dead set,
  // while the crown or cross images stay as chosen.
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
  std::vector<std::size_t> places = ShownPlaces(*match);
  const std::size_t runners = match->finishedPlayers.size();
  // ShownPlaces returns no more entries than there are holders, so row can index both lists. A
  // missing runner or holder leaves its row out without shifting the others.
  for (std::size_t row = 0; row < places.size(); ++row) {
    const std::size_t i = places[row];
    SceneObject* runner = match->finishedPlayers[i].get();
    Transform* holder = infoPlaces[row].get();
    if (!runner || !holder) continue;
    SceneObject* spawned = Spawn(world(), leaderInfoTemplate, holder);
    UILeaderInfo* info = spawned ? spawned->GetComponent<UILeaderInfo>() : nullptr;
    if (!info) continue;
    const bool isPlayer = runner->CompareTag("Player");
    // The places that lose are the last two (N - 1 and N of N runners): those rows are crossed out.
    const bool eliminated = i + 2 >= runners;
    // i counts from 0, so of 6 runners i = 4 and 5 are crossed out as places 5 and 6. Adding 2 to
    // i, instead of taking it from the unsigned count, avoids a wrap with one runner.
    info->SetLeaderInfo(static_cast<int>(i) + 1, BoardName(*runner, isPlayer), eliminated, isPlayer);
  }
}

std::vector<std::size_t> UILeaderBoard::ShownPlaces(const GameManager& match) const {
  // One row per place holder that has a finished runner, in finishing order.
  std::vector<std::size_t> places;
  for (std::size_t i = 0; i < infoPlaces.size() && i < match.finishedPlayers.size(); ++i) places.push_back(i);
  // back() below needs at least one entry; with no holders or no finishers there is nothing to
  // replace.
  if (places.empty()) return places;
  // The player always finds a row: placed beyond the holders, the player takes the last one.
  for (std::size_t i = places.size(); i < match.finishedPlayers.size(); ++i) {
    const SceneObject* runner = match.finishedPlayers[i].get();
    if (runner && runner->CompareTag("Player")) {
      // With 3 holders and the player at index 4 the result is {0, 1, 4}: the third row then shows
      // place 5, and the runner at index 2 gets no row.
      places.back() = i;
      break;
    }
  }
  return places;
}

std::string BoardName(const SceneObject& runner, bool isPlayer) {
  // A name of nothing but blanks would leave the row empty; the saved name itself stays as typed.
  const bool blank = runner.name().find_first_not_of(" \t\r\n") == std::string::npos;
  // An empty name counts as blank too. Only the player gets the default name; another runner's
  // blank name comes back empty.
  if (!blank) return runner.name();
  return isPlayer ? std::string(keys::kDefaultPlayerName) : std::string();
}

}  // namespace tr
