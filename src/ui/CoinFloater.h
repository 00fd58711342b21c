// CoinFloater: a "+N" that rises from where coins were earned and fades, so the player sees the coins
// arrive. Show() starts it; it hides itself when done.
#pragma once

#include "platform/data/ComponentRegistry.h"

namespace tr {

class Text;

class CoinFloater : public Component {
 public:
  Ref<Text> label;
  float rise = 70.0f;  // reference units up over its life
  float seconds = 1.1f;

  static void Describe(TypeBuilder<CoinFloater>& t);
  void Show(int amount);
  bool showing() const { return startedAt_ >= 0.0; }

 protected:
  void OnFrame() override;

 private:
  double startedAt_ = -1.0;
  glm::vec2 rest_{0.0f};
  Color colour_{1.0f};
};

}  // namespace tr
