/*
 * Picks the next scene and loads it after a short transition. Interface buttons come in through
 * UILoaderButton, which finds the loader by the shared instance set in OnCreate and skips the load
 * when there is none. Each way in ends in LoadSceneSequence, which triggers the animation, waits
 * and then requests the scene. Only LoadGame reads saved progress, to choose between the bonus and
 * race ranges.
 */
#include "match/LevelLoader.h"

#include "ads/AdManager.h"
#include "platform/animation/AnimationController.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefsStore.h"
#include "progress/SavedProgress.h"

namespace tr {

SingleInstance<LevelLoader> LevelLoader::instance;

namespace {
constexpr float kTransitionTime = 0.5f;  // s between the transition starting and the scene load
}

void LevelLoader::Describe(TypeBuilder<LevelLoader>& t) {
  t.Field("raceScenes", &LevelLoader::raceScenes)
      .Field("bonusScenes", &LevelLoader::bonusScenes)
      .Field("transitionAnim", &LevelLoader::transitionAnim)
      .Field("selectedLevelID", &LevelLoader::selectedLevelID)
      .Operation("LoadGame", &LevelLoader::LoadGame)
      .Operation("LoadLevel", &LevelLoader::LoadLevel)
      .Operation("PlaySelectedLevel", &LevelLoader::PlaySelectedLevel);
}

void LevelLoader::OnCreate() {
  instance = this;
  // A controller already set by the scene data wins; the object's own is the fallback, and
  // LoadSceneSequence copes with neither.
  if (!transitionAnim) transitionAnim = object().GetComponent<AnimationController>();
}

void LevelLoader::LoadGame() {
  PrefsStore& prefs = Prefs(world());
  const std::int32_t last = prefs.GetInt(keys::kLastBonusLevel, 0);
  const std::int32_t level = prefs.GetInt(keys::kPlayerLevel, 0);
  // At level 3 with 2 stored, this loads a bonus scene and stores 3, so the next call at level 3
  // picks a race.
  if (level > last) {
    // The upper bound is left out of the draw, hence the + 1: {2, 2} becomes Range(2, 3) and gives
    // 2.
    const int index = world().random().Range(bonusScenes.first, bonusScenes.last + 1);
    Run(LoadSceneSequence(index));
    prefs.SetInt(keys::kLastBonusLevel, level);
  } else {
    const int index = world().random().Range(raceScenes.first, raceScenes.last + 1);
    Run(LoadSceneSequence(index));
  }
}

void LevelLoader::LoadLevel(int index) { Run(LoadSceneSequence(index)); }

void LevelLoader::PlaySelectedLevel() { Run(LoadSceneSequence(selectedLevelID)); }

Sequence LevelLoader::LoadSceneSequence(int index) {
  if (AnimationController* anim = transitionAnim.get()) anim->SetTrigger("Load");
  co_await Wait{kTransitionTime};
  world().RequestSceneLoad(index);
}

void UILoaderButton::Describe(TypeBuilder<UILoaderButton>& t) {
  t.Operation("LoadGame", &UILoaderButton::LoadGame).Operation("LoadLevel", &UILoaderButton::LoadLevel);
}

void UILoaderButton::LoadGame() {
  if (LevelLoader* loader = LevelLoader::instance.get()) loader->LoadGame();
  if (AdManager* ads = AdManager::instance.get()) ads->ShowBanner();
}

void UILoaderButton::LoadLevel(int index) {
  if (LevelLoader* loader = LevelLoader::instance.get()) loader->LoadLevel(index);
}

}  // namespace tr
