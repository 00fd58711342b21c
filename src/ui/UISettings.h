// UISettings: an on/off sound switch. Its settingName is both its key in the preference store and the
// mixer parameter it drives (0 dB while on, -80 dB while off); a press toggles, saves and applies.
#pragma once

#include <string>

#include "platform/data/ComponentRegistry.h"

namespace tr {

class UiImage;

class UISettings : public Component {
 public:
  Ref<UiImage> targetImage;                     // tinted with the state's colour
  Color activeColor{1.0f};                      // RGBA 0..1, while on
  Color inactiveColor{0.5f, 0.5f, 0.5f, 1.0f};  // RGBA 0..1, while off
  std::string settingName;                      // preference key and mixer parameter
  bool isActive = true;                         // on; read from the store before the first frame

  static void Describe(TypeBuilder<UISettings>& t);
  void SetSettings();

 protected:
  void OnFirstFrame() override;

 private:
  void ApplySettings();
};

}  // namespace tr
