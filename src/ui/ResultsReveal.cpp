/*
 * Plays the results screen as a function of the time since it opened. The first frame records the
 * saved level, completed count and coins; when the match shows its results, the outcome is stored
 * and Reveal() sets up the screen once. From then on every frame animates the headline and either
 * the coin count of a bonus level or the level bar of a race. Both compare the progress recorded
 * at the start with what the match brought.
 */
#include "ui/ResultsReveal.h"

#include <algorithm>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "match/GameManager.h"
#include "platform/core/Saturating.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/graphics/Effects.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "progress/SavedProgress.h"
#include "ui/CoinFloater.h"
#include "ui/UICoinsDisplay.h"
#include "ui/UIProgressBar.h"

namespace tr {

namespace {
constexpr float kFillFrom = 0.35f;  // s after the screen opens that the bar starts to fill
constexpr float kFillTime = 0.6f;   // s it takes
// The fill ends at 0.35 + 0.6 = 0.95 s, so a full bar stands for 0.3 s before it changes.
constexpr float kMoveOnAt = 1.25f;  // s: a full bar turns to the new level
constexpr float kCountFrom = 0.5f;  // s: the coins start counting

// The clamp lets callers pass times before the start or past the end; halfway in, the result is
// already 0.75.
float Ease(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return 1.0f - (1.0f - t) * (1.0f - t);
}
// Starts at 1 + amount and settles at 1 after `length` seconds, which must not be zero.
float Pop(float age, float length, float amount) {
  const float t = std::clamp(age / length, 0.0f, 1.0f);
  return 1.0f + amount * (1.0f - t) * (1.0f - t);
}
}  // namespace

void ResultsReveal::Describe(TypeBuilder<ResultsReveal>& t) {
  t.Field("headline", &ResultsReveal::headline)
      .Field("winText", &ResultsReveal::winText)
      .Field("loseText", &ResultsReveal::loseText)
      .Field("bonusText", &ResultsReveal::bonusText)
      .Field("winColor", &ResultsReveal::winColor)
      .Field("loseColor", &ResultsReveal::loseColor)
      .Field("levelBar", &ResultsReveal::levelBar)
      .Field("resultsPanel", &ResultsReveal::resultsPanel)
      .Field("levelBarAt", &ResultsReveal::levelBarAt)
      .Field("confetti", &ResultsReveal::confetti)
      .Field("bonusResult", &ResultsReveal::bonusResult)
      .Field("bonusCoins", &ResultsReveal::bonusCoins)
      .Field("coinDisplay", &ResultsReveal::coinDisplay)
      .Field("countFor", &ResultsReveal::countFor)
      .Field("countedSound", &ResultsReveal::countedSound)
      .Field("floater", &ResultsReveal::floater)
      .Field("levelUpSound", &ResultsReveal::levelUpSound);
}

// These are the baselines for the whole reveal, so they have to be read before the match saves its
// outcome; read later, the coins earned would come out as 0.
void ResultsReveal::OnFirstFrame() {
  PrefsStore& prefs = Prefs(world());
  levelBefore_ = prefs.GetInt(keys::kPlayerLevel, 1);
  completedBefore_ = prefs.GetInt(keys::kLevelsCompleted, 0);
  coinsBefore_ = prefs.GetInt(keys::kCoins, 0);
  if (SceneObject* sum = bonusResult.get()) sum->SetActive(false);
}

void ResultsReveal::Play(const std::shared_ptr<const AudioClipFile>& clip) {
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(clip);
}

void ResultsReveal::OnFrame() {
  const GameManager* match = GameManager::instance.get();
  if (!match) return;
  if (!revealed()) {
    if (!match->resultsShown()) return;
    revealAt_ = world().time().time;
    // Reveal() and the animations read these two copies, so they must be set before it is called.
    won_ = match->playerWon;
    bonus_ = match->levelType == LevelType::Bonus;
    Reveal();
  }
  const auto age = static_cast<float>(world().time().time - revealAt_);
  AnimateHeadline(age);
  if (bonus_) {
    AnimateCoins(age);
  } else {
    AnimateLevelBar(age);
  }
}

void ResultsReveal::Reveal() {
  if (Text* title = headline.get()) {
    title->SetText(bonus_ ? bonusText : (won_ ? winText : loseText));
    title->SetColor(bonus_ || won_ ? winColor : loseColor);
  }
  if (bonus_) {
    PrefsStore& prefs = Prefs(world());
    // The gain is the rise of the saved total since the first frame: 120 then and 170 now make 50.
    // Coins saved after this point are not counted.
    coinsEarned_ = SaturatingSub(prefs.GetInt(keys::kCoins, 0), coinsBefore_);
    if (SceneObject* sum = bonusResult.get()) sum->SetActive(true);
    if (Text* t = bonusCoins.get()) t->SetText("0");
    // Back to the old total, so that AnimateCoins() can count it up to the new one.
    if (UICoinsDisplay* display = coinDisplay.get()) display->UpdateCoins(coinsBefore_);
    if (coinsEarned_ > 0) {
      if (ParticleEmitter* e = confetti.get()) e->Burst();
    }
    return;
  }
  if (UICoinsDisplay* display = coinDisplay.get()) display->object().SetActive(false);
  // The bar of the HUD comes onto the results, in front of the screen's shade.
  UIProgressBar* bar = levelBar.get();
  SceneObject* panel = resultsPanel.get();
  if (bar && panel) {
    bar->transform().SetParent(&panel->transform());
    if (RectLayout* layout = bar->object().GetComponent<RectLayout>()) layout->SetAnchoredPosition(levelBarAt);
  }
  // The same threshold as `needed` in AnimateLevelBar(): at level 4 it takes 4 / 2 + 1 = 3
  // completed levels, so a win with 2 behind it moves up, since 3 > 2.
  levelUp_ = won_ && SaturatingAdd(completedBefore_, 1) > levelBefore_ / 2;
  if (won_) {
    if (ParticleEmitter* e = confetti.get()) {
      e->BurstAt(glm::vec3(0.25f, -0.05f, 0.0f));
      e->BurstAt(glm::vec3(0.75f, -0.05f, 0.0f));
    }
  }
}

void ResultsReveal::AnimateHeadline(float age) {
  if (Text* title = headline.get()) {
    // A win or a bonus pops from 1.6 times the size, a loss from 1.25.
    const float s = Pop(age, 0.35f, won_ || bonus_ ? 0.6f : 0.25f);
    title->transform().SetLocalScale(glm::vec3(s, s, 1.0f));
  }
}

void ResultsReveal::AnimateLevelBar(float age) {
  UIProgressBar* bar = levelBar.get();
  UiImage* fill = bar ? bar->fillImage.get() : nullptr;
  const std::int32_t needed = levelBefore_ / 2 + 1;
  // A lost race leaves the bar as it is, and the last test keeps the divisions below from a zero
  // or negative divisor.
  if (!won_ || !fill || needed <= 0) return;
  if (!movedOn_) {
    const float from = static_cast<float>(completedBefore_) / static_cast<float>(needed);
    const float to =
        levelUp_ ? 1.0f : static_cast<float>(SaturatingAdd(completedBefore_, 1)) / static_cast<float>(needed);
    // At level 4 with none completed, a win fills from 0 to 1/3; at 0.65 s the ease is 0.75 and
    // the bar stands at 0.25.
    fill->SetFillAmount(from + (to - from) * Ease((age - kFillFrom) / kFillTime));
    if (!levelUp_ || age < kMoveOnAt) return;
    // From here the fill belongs to UpdateProgressBar(); the flag stops this block from
    // overwriting it or rebuilding the marks again on later frames.
    movedOn_ = true;
    // The marks of the old level go; the bar builds itself again from the saved progress.
    std::vector<SceneObject*> marks;
    // The children are listed first, so destroying them cannot disturb the list being walked.
    for (Transform* child : fill->transform().children()) marks.push_back(&child->object());
    for (SceneObject* mark : marks) world().Destroy(*mark);
    bar->UpdateProgressBar();
    Play(levelUpSound);
  }
  const float s = Pop(age - kMoveOnAt, 0.4f, 0.25f);
  bar->transform().SetLocalScale(glm::vec3(s, s, 1.0f));
}

void ResultsReveal::AnimateCoins(float age) {
  // Without a positive countFor the full sum shows at once. The product below is rounded to the
  // nearest coin: 50 coins at 0.75 give 37.5 + 0.5, shown as 38.
  const float t = countFor > 0.0f ? Ease((age - kCountFrom) / countFor) : 1.0f;
  // Wide before narrowing: near the int32 limit the float product rounds past it.
  const std::int32_t shown =
      ClampToInt32(static_cast<std::int64_t>(static_cast<double>(coinsEarned_) * static_cast<double>(t) + 0.5));
  // Until the count starts the texts are rewritten every frame, even unchanged, which replaces
  // anything else written to the display meanwhile.
  if (shown != coinsShown_ || age <= kCountFrom) {
    // The bounds work for either sign: a gain stays within 0 to the sum, a loss within the sum to
    // 0.
    coinsShown_ = std::clamp(shown, std::min(0, coinsEarned_), std::max(0, coinsEarned_));
    if (Text* text = bonusCoins.get()) text->SetText(std::to_string(coinsShown_));
    if (UICoinsDisplay* display = coinDisplay.get()) display->UpdateCoins(SaturatingAdd(coinsBefore_, coinsShown_));
  }
  if (!counted_ && t >= 1.0f) {
    // Set even when nothing was earned, so the end is handled once; the sound and the floater need
    // a gain.
    counted_ = true;
    if (coinsEarned_ > 0) {
      Play(countedSound);
      if (CoinFloater* f = floater.get()) f->Show(coinsEarned_);
    }
  }
}

}  // namespace tr
