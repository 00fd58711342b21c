/*
 * Turns one stored preference into a picture tint and a mixer level: the first frame loads the
 * state, a press flips and stores it, and both end in the same apply step, so picture and sound
 * agree.
 */
#include "ui/UISettings.h"

#include "audio/SoundManager.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/UiImage.h"
#include "progress/SavedProgress.h"

namespace tr {

namespace {
constexpr float kOnDb = 0.0f;     // full level
constexpr float kOffDb = -80.0f;  // silent
}  // namespace

void UISettings::Describe(TypeBuilder<UISettings>& t) {
  t.Field("targetImage", &UISettings::targetImage)
      .Field("activeColor", &UISettings::activeColor)
      .Field("inactiveColor", &UISettings::inactiveColor)
      .Field("settingName", &UISettings::settingName)
      .Operation("SetSettings", &UISettings::SetSettings);
}

void UISettings::OnFirstFrame() {
  // Never pressed counts as on; any stored value but 1 is off.
  isActive = Prefs(world()).GetInt(settingName, 1) == 1;
  ApplySettings();
}

void UISettings::SetSettings() {
  isActive = !isActive;
  Prefs(world()).SetInt(settingName, isActive ? 1 : 0);
  ApplySettings();
}

void UISettings::ApplySettings() {
  if (UiImage* img = targetImage.get()) img->color = isActive ? activeColor : inactiveColor;
  SoundManager* sound = SoundManager::instance.get();
  // Without a sound manager or its mixer the level is left alone, while the tint above and the
  // stored value still change.
  if (sound && sound->mainMixer) sound->mainMixer->SetFloat(settingName, isActive ? kOnDb : kOffDb);
}

}  // namespace tr
