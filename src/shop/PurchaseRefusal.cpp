/*
 * Detects a failed purchase after the fact and animates the price label. AfterBuy infers refusal
 * from the stored skin state and coin balance, then stamps refusedAt_; OnFrame plays the shake
 * from that stamp and restores the label at the end. A negative refusedAt_ means no shake is
 * running.
 */
#include "shop/PurchaseRefusal.h"

#include <cmath>
#include <string>

#include "audio/SoundManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"
#include "progress/SavedProgress.h"
#include "shop/SkinShop.h"

namespace tr {

void PurchaseRefusal::Describe(TypeBuilder<PurchaseRefusal>& t) {
  t.Field("holder", &PurchaseRefusal::holder)
      .Field("price", &PurchaseRefusal::price)
      .Field("refused", &PurchaseRefusal::refused)
      .Field("shakeSeconds", &PurchaseRefusal::shakeSeconds)
      .Field("shakeDistance", &PurchaseRefusal::shakeDistance)
      .Field("refusedColor", &PurchaseRefusal::refusedColor)
      .Operation("AfterBuy", &PurchaseRefusal::AfterBuy);
}

void PurchaseRefusal::AfterBuy() {
  const UISkinHolder* slot = holder.get();
  if (!slot || !slot->skinInfo) return;
  PrefsStore& prefs = Prefs(world());
  if (prefs.GetInt(SkinStateKey(slot->skinInfo->name), 0) != 0) return;  // bought (or owned): no refusal
  if (prefs.GetInt(keys::kCoins, 0) >= slot->skinInfo->cost) return;
  ++refusals_;
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(refused);
  Text* text = price.get();
  if (!text) return;
  // The rest pose is captured only when idle. A second tap during a shake would otherwise record a
  // shifted, reddened label as its resting state.
  if (refusedAt_ < 0.0) {
    if (const RectLayout* layout = text->object().GetComponent<RectLayout>()) restAt_ = layout->anchoredPosition;
    restColor_ = text->color;
  }
  refusedAt_ = world().time().time;
}

void PurchaseRefusal::OnFrame() {
  if (refusedAt_ < 0.0) return;
  Text* text = price.get();
  RectLayout* layout = text ? text->object().GetComponent<RectLayout>() : nullptr;
  const auto age = static_cast<float>(world().time().time - refusedAt_);
  // Testing age first also keeps a shakeSeconds of zero from reaching the division below.
  if (age >= shakeSeconds || !text) {
    refusedAt_ = -1.0;
    if (layout) layout->SetAnchoredPosition(restAt_);
    if (text) text->SetColor(restColor_);
    return;
  }
  const float left = 1.0f - age / shakeSeconds;
  if (layout) layout->SetAnchoredPosition(restAt_ + glm::vec2(std::sin(age * 48.0f) * shakeDistance * left, 0.0f));
  // The factor is capped at 1, so with 0.4 s the colour stays fully refused for about 0.13 s and
  // then fades.
  text->SetColor(restColor_ + (refusedColor - restColor_) * std::min(1.0f, left * 1.5f));
}

}  // namespace tr
