// UICoinsDisplay shows the coin balance; UISettings is an on/off sound switch for one mixer parameter,
// saved under the same name.
#pragma once

#include <string>

#include "platform/data/ComponentRegistry.h"

namespace tr {

class Text;
class UiImage;

class UICoinsDisplay : public Component {
 public:
  static Ref<UICoinsDisplay> instance;
  Ref<Text> coinsText;

  static void Describe(TypeBuilder<UICoinsDisplay>& t);
  void UpdateCoins(int amount);

 protected:
  void OnCreate() override;
};

class UISettings : public Component {
 public:
  Ref<UiImage> targetImage;
  Color activeColor{1.0f};
  Color inactiveColor{0.5f, 0.5f, 0.5f, 1.0f};
  std::string settingName;  // preference key and mixer parameter
  bool isActive = true;

  static void Describe(TypeBuilder<UISettings>& t);
  void SetSettings();

 protected:
  void OnFirstFrame() override;

 private:
  void ApplySettings();
};

}  // namespace tr
