#include "ui/UICoinsDisplay.h"

#include <string>

#include "audio/SoundManager.h"
#include "match/SavedProgress.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace tr {

Ref<UICoinsDisplay> UICoinsDisplay::instance;

namespace {
constexpr float kOnDb = 0.0f;
constexpr float kOffDb = -80.0f;
}  // namespace

void UICoinsDisplay::Describe(TypeBuilder<UICoinsDisplay>& t) {
  t.Field("coinsText", &UICoinsDisplay::coinsText).Operation("UpdateCoins", &UICoinsDisplay::UpdateCoins);
}

void UICoinsDisplay::OnCreate() {
  instance = this;
  UpdateCoins(Prefs(world()).GetInt(keys::kCoins, 0));
}

void UICoinsDisplay::UpdateCoins(int amount) {
  if (Text* t = coinsText.get()) t->SetText(std::to_string(amount));
}

void UISettings::Describe(TypeBuilder<UISettings>& t) {
  t.Field("targetImage", &UISettings::targetImage)
      .Field("activeColor", &UISettings::activeColor)
      .Field("inactiveColor", &UISettings::inactiveColor)
      .Field("settingName", &UISettings::settingName)
      .Operation("SetSettings", &UISettings::SetSettings);
}

void UISettings::OnFirstFrame() {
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
  if (sound && sound->mainMixer) sound->mainMixer->SetFloat(settingName, isActive ? kOnDb : kOffDb);
}

}  // namespace tr
