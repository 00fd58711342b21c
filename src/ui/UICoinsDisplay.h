// UICoinsDisplay: the coin balance in a label. It reads the saved balance when it is created and then shows
// whatever it is given (the shop's new balance after a purchase); it never writes the store.
#pragma once

#include "platform/core/SingleInstance.h"
#include "platform/data/ComponentRegistry.h"

namespace tr {

class Text;

class UICoinsDisplay : public Component {
 public:
  static SingleInstance<UICoinsDisplay> instance;  // the display created last
  Ref<Text> coinsText;                             // shows the balance in decimal

  static void Describe(TypeBuilder<UICoinsDisplay>& t);
  void UpdateCoins(int amount);

 protected:
  void OnCreate() override;
};

}  // namespace tr
