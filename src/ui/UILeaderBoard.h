// The race's leaderboard on the game-over screen: UILeaderBoard builds one row per place holder that has
// a finished runner (the player's own row always among them), UILeaderInfo fills a row (first place, the
// two losing places crossed out, the player's colours).
#pragma once

#include <string>
#include <vector>

#include "platform/data/ComponentRegistry.h"
#include "platform/data/Template.h"

namespace tr {

class AnimationController;
class GameManager;
class Text;
class UiImage;

class UILeaderInfo : public Component {
 public:
  struct ColorSet {
    Color panelColor{1.0f};
    Color textColor{1.0f};
    static void Describe(FieldTable<ColorSet>& t) {
      t.Field("panelColor", &ColorSet::panelColor).Field("textColor", &ColorSet::textColor);
    }
  };
  struct ColorSets {
    ColorSet player;
    ColorSet place;
    ColorSet dead;
    static void Describe(FieldTable<ColorSets>& t) {
      t.Field("player", &ColorSets::player).Field("place", &ColorSets::place).Field("dead", &ColorSets::dead);
    }
  };

  Ref<UiImage> mainPanel;
  Ref<Text> placeText;
  Ref<Text> nameText;
  Ref<UiImage> firstImage;
  Ref<UiImage> deadImage;
  Ref<AnimationController> lineAnim;
  ColorSets colorSets;

  static void Describe(TypeBuilder<UILeaderInfo>& t);
  void SetLeaderInfo(int place, const std::string& name, bool dead, bool isPlayer);
};

class UILeaderBoard : public Component {
 public:
  TemplateRef leaderInfoTemplate;
  std::vector<Ref<Transform>> infoPlaces;  // element 0 takes the first place

  static void Describe(TypeBuilder<UILeaderBoard>& t);

 protected:
  void OnCreate() override;

 private:
  // Indices into finishedPlayers of the rows to build, one per place holder.
  std::vector<std::size_t> ShownPlaces(const GameManager& match) const;
};

// The name a row shows for a runner: its scene-object name, or for a player whose name is blank the
// default player name.
std::string BoardName(const SceneObject& runner, bool isPlayer);

}  // namespace tr
