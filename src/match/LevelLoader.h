// LevelLoader: chooses and loads the next scene — a bonus scene once after every level-up, else a race
// scene, drawn from its range — with the transition and half a second's wait. UILoaderButton is what the
// interface buttons call to reach it.
#pragma once

#include "platform/core/SingleInstance.h"
#include "platform/data/ComponentRegistry.h"

namespace tr {

class AnimationController;

class LevelLoader : public Component {
 public:
  struct Range {
    int first = 1;  // lowest build index
    int last = 1;   // highest, included
    static void Describe(FieldTable<Range>& t) { t.Field("first", &Range::first).Field("last", &Range::last); }
  };

  static SingleInstance<LevelLoader> instance;

  Range raceScenes;
  Range bonusScenes{2, 2};
  Ref<AnimationController> transitionAnim;  // "Load" starts the closing transition
  int selectedLevelID = 0;

  static void Describe(TypeBuilder<LevelLoader>& t);

  void LoadGame();
  void LoadLevel(int index);
  void PlaySelectedLevel();

 protected:
  void OnCreate() override;

 private:
  Sequence LoadSceneSequence(int index);
};

class UILoaderButton : public Component {
 public:
  static void Describe(TypeBuilder<UILoaderButton>& t);
  void LoadGame();
  void LoadLevel(int index);
};

}  // namespace tr
