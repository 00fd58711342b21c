#include "ui/Tracker.h"

#include "match/GameManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiImage.h"
#include "runners/CharacterController.h"

namespace tr {

namespace {
constexpr float kRowStep = 0.3f;  // marker rows, in units of the strip's height
}

void Tracker::Describe(TypeBuilder<Tracker>& t) { t.Field("image", &Tracker::image); }

void Tracker::OnCreate() {
  markerRect = object().GetComponent<RectLayout>();
  const GameManager* match = GameManager::instance.get();
  const float racing = match ? static_cast<float>(match->players.size()) : 0.0f;
  const float row = kRowStep * racing + kRowStep;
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
  const float p = r->GetCurrentPosNormilized();
  minAnchor.x = p;
  maxAnchor.x = p;
  rect->SetAnchors(minAnchor, maxAnchor);
  rect->SetAnchoredPosition(glm::vec2(0.0f));
}

}  // namespace tr
