// UIManager: the scene's HUD manager. Makes a marker on the progress strip for each runner of a race
// and opens the game-over screen, with the bonus result in a bonus level.
#pragma once

#include "catalogue/CharacterInfo.h"
#include "platform/core/SingleInstance.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Template.h"

namespace tr {

class AnimationController;
class CharacterController;
class Text;

class UIManager : public Component {
 public:
  static SingleInstance<UIManager> instance;

  Ref<SceneObject> HUDPanel;              // the progress strip; markers are spawned under it
  Ref<Text> bonusCoins;                   // coins earned in a bonus level
  Ref<Text> playerLevel;                  // the level, with the bonus result
  Ref<Text> finished;                     // crowd members standing at the end
  Ref<AnimationController> gameOverAnim;  // receives "Open"
  TemplateRef trackerTemplate;

  static void Describe(TypeBuilder<UIManager>& t);

  void InitTracker(CharacterController& runner, CharacterInfoRef skin, float scale);
  void GameOver();

 protected:
  void OnCreate() override;
};

// PanelSwitch: shows and hides interface panels when an animation event (or a button) calls ShowScreen.
class PanelSwitch : public Component {
 public:
  std::vector<Ref<SceneObject>> show;
  std::vector<Ref<SceneObject>> hide;

  static void Describe(TypeBuilder<PanelSwitch>& t);
  void ShowScreen();
};

}  // namespace tr
