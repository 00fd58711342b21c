#include "ui/Tracker.h"

#include <algorithm>

#include "match/GameManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiImage.h"
#include "runners/CharacterController.h"

namespace tr {

namespace {
constexpr float kFirstRow = 0.3f;   // the player's row, in units of the strip's height
constexpr float kRowStep = 0.3f;    // between rows while every row fits
constexpr float kLastRow = 0.9f;    // the highest row inside the strip
constexpr int kRowsAtFullStep = 3;  // 0.3, 0.6, 0.9

// Row of the marker of the index-th runner (0 = the player) of a race of `runners`: 0.3 apart while all fit,
// else spread evenly from the first to the last row, so that no marker floats above the strip.
float MarkerRow(int index, int runners) {
  const float step = runners <= kRowsAtFullStep ? kRowStep : (kLastRow - kFirstRow) / static_cast<float>(runners - 1);
  return std::min(kFirstRow + step * static_cast<float>(index), kLastRow);
}
}  // namespace

void Tracker::Describe(TypeBuilder<Tracker>& t) { t.Field("image", &Tracker::image); }

void Tracker::OnCreate() {
  markerRect = object().GetComponent<RectLayout>();
  const GameManager* match = GameManager::instance.get();
  const int racing = match ? static_cast<int>(match->players.size()) : 0;
  const int runners = match ? std::max(match->runnersInRace(), racing + 1) : racing + 1;
  const float row = MarkerRow(racing, runners);
  minAnchor.y = row;
  maxAnchor.y = row;
}

void Tracker::SetUp(CharacterController& target, CharacterInfoRef skin, float scale) {
  runner = &target;
  if (UiImage* img = image.get(); img && skin) {
    img->sprite = skin->icon;
    img->color = skin->signatureColor();
  }
  if (RectLayout* rect = markerRect.get()) rect->transform().SetLocalScale(glm::vec3(scale));
}

void Tracker::OnFrame() {
  const CharacterController* r = runner.get();
  RectLayout* rect = markerRect.get();
  if (!r || !rect) return;
  // The paths run on past the finish line: a runner that crossed it stands at the strip's right end.
  const GameManager* match = GameManager::instance.get();
  const float p = match && match->HasCrossed(r->object()) ? 1.0f : std::clamp(r->GetCurrentPosNormilized(), 0.0f, 1.0f);
  minAnchor.x = p;
  maxAnchor.x = p;
  rect->SetAnchors(minAnchor, maxAnchor);
  rect->SetAnchoredPosition(glm::vec2(0.0f));
}

}  // namespace tr
