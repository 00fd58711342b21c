// ResultsReveal: makes the game-over screen say what happened. A race's headline reads "You win!" or
// "Eliminated"; on a win confetti falls and the level bar fills, and on a level-up it fills up and moves on
// to the new level. After a bonus level the labelled sum (survivors x level = coins) counts its coins up
// into the coin display. It only shows: the match controller has saved the progress before the screen opens,
// and the level and coins from before the match are read on the scene's first frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioAssets.h"
#include "platform/data/ComponentRegistry.h"

namespace tr {

class CoinFloater;
class ParticleEmitter;
class Text;
class UICoinsDisplay;
class UIProgressBar;

class ResultsReveal : public Component {
 public:
  Ref<Text> headline;
  std::string winText = "You win!";
  std::string loseText = "Eliminated";
  std::string bonusText = "Bonus!";
  Color winColor{1.0f, 0.82f, 0.4f, 1.0f};
  Color loseColor{0.94f, 0.28f, 0.44f, 1.0f};
  Ref<UIProgressBar> levelBar;          // the HUD's bar, brought onto the results
  Ref<SceneObject> resultsPanel;        // the game-over screen
  glm::vec2 levelBarAt{0.0f, -205.0f};  // its place there, from the top centre, reference units
  Ref<ParticleEmitter> confetti;        // a Screen emitter, burst twice on a win
  Ref<SceneObject> bonusResult;         // the labelled sum, shown after a bonus level only
  Ref<Text> bonusCoins;                 // counts up to the coins earned
  Ref<UICoinsDisplay> coinDisplay;      // counts up from the balance before the match; hidden after a race
  float countFor = 1.2f;                // s the coins take to count up
  std::shared_ptr<const AudioClipFile> countedSound;  // when the count lands
  Ref<CoinFloater> floater;                           // "+N" rising by the coin display when the count lands
  std::shared_ptr<const AudioClipFile> levelUpSound;  // when the bar moves on to the new level

  static void Describe(TypeBuilder<ResultsReveal>& t);

  bool revealed() const { return revealAt_ >= 0.0; }
  bool levelUp() const { return levelUp_; }
  // The coins the count shows now.
  std::int32_t coinsShown() const { return coinsShown_; }

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void Reveal();
  void AnimateHeadline(float age);
  void AnimateLevelBar(float age);
  void AnimateCoins(float age);
  void Play(const std::shared_ptr<const AudioClipFile>& clip);

  std::int32_t levelBefore_ = 1;
  std::int32_t completedBefore_ = 0;
  std::int32_t coinsBefore_ = 0;
  std::int32_t coinsEarned_ = 0;
  std::int32_t coinsShown_ = 0;
  double revealAt_ = -1.0;
  bool won_ = false;
  bool bonus_ = false;
  bool levelUp_ = false;
  bool movedOn_ = false;
  bool counted_ = false;
};

}  // namespace tr
