/*
 * Runs one label through a timed rise and fade, with a negative start time meaning idle. Show()
 * stores the label's resting look and starts the clock; OnFrame() computes position and alpha from
 * the elapsed time, then hides the label and puts the resting look back.
 */
#include "ui/CoinFloater.h"

#include <algorithm>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"

namespace tr {

void CoinFloater::Describe(TypeBuilder<CoinFloater>& t) {
  t.Field("label", &CoinFloater::label).Field("rise", &CoinFloater::rise).Field("seconds", &CoinFloater::seconds);
}

void CoinFloater::Show(int amount) {
  Text* text = label.get();
  if (!text || amount <= 0) return;
  // A call during a running float restarts it but must not take the shifted position and faded
  // colour as the resting ones.
  if (startedAt_ < 0.0) {
    if (const RectLayout* layout = text->object().GetComponent<RectLayout>()) rest_ = layout->anchoredPosition;
    colour_ = text->color;
  }
  text->SetText("+" + std::to_string(amount));
  text->object().SetActive(true);
  startedAt_ = world().time().time;
}

void CoinFloater::OnFrame() {
  Text* text = label.get();
  if (startedAt_ < 0.0 || !text) return;
  const float t =
      std::clamp(static_cast<float>(world().time().time - startedAt_) / std::max(seconds, 0.01f), 0.0f, 1.0f);
  RectLayout* layout = text->object().GetComponent<RectLayout>();
  if (layout) layout->SetAnchoredPosition(rest_ + glm::vec2(0.0f, rise * (1.0f - (1.0f - t) * (1.0f - t))));
  Color c = colour_;
  // Alpha holds for the first half, then falls evenly: at t = 0.75 it is half, while the eased
  // rise is already at 0.9375 of its height.
  c.a *= std::clamp((1.0f - t) * 2.0f, 0.0f, 1.0f);
  text->SetColor(c);
  if (t >= 1.0f) {
    startedAt_ = -1.0;
    text->object().SetActive(false);
    if (layout) layout->SetAnchoredPosition(rest_);
    text->SetColor(colour_);
  }
}

}  // namespace tr
