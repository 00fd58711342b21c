/*
 * Shows a coin count as decimal text: creation registers the display and loads the saved balance,
 * 0 when none is stored, and later amounts come in through UpdateCoins.
 */
#include "ui/UICoinsDisplay.h"

#include <string>

#include "platform/core/World.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Text.h"
#include "progress/SavedProgress.h"

namespace tr {

SingleInstance<UICoinsDisplay> UICoinsDisplay::instance;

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

}  // namespace tr
