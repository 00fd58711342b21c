// PurchaseRefusal: a tap on a skin the player cannot afford is answered, not ignored — the price shakes
// and flashes red and a refusal sound plays. It runs after the slot's Buy (a second binding of the same
// button) and only looks: the purchase rules stay the slot's.
#pragma once

#include <memory>

#include "platform/audio/AudioAssets.h"
#include "platform/data/ComponentRegistry.h"

namespace tr {

class RectLayout;
class Text;
class UISkinHolder;

class PurchaseRefusal : public Component {
 public:
  Ref<UISkinHolder> holder;
  Ref<Text> price;
  std::shared_ptr<const AudioClipFile> refused;
  float shakeSeconds = 0.4f;
  float shakeDistance = 9.0f;  // reference units, at the start
  Color refusedColor{0.94f, 0.28f, 0.44f, 1.0f};

  static void Describe(TypeBuilder<PurchaseRefusal>& t);

  // Bound after UISkinHolder.Buy: refuses when the skin is still locked for want of coins.
  void AfterBuy();
  int refusals() const { return refusals_; }

 protected:
  void OnFrame() override;

 private:
  double refusedAt_ = -1.0;
  glm::vec2 restAt_{0.0f};
  Color restColor_{1.0f};
  int refusals_ = 0;
};

}  // namespace tr
