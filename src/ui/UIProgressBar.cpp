#include "ui/UIProgressBar.h"

#include <string>

#include "platform/core/Saturating.h"
#include "platform/core/World.h"
#include "platform/data/SceneBuilder.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "progress/SavedProgress.h"

namespace tr {

void UIProgressBar::Describe(TypeBuilder<UIProgressBar>& t) {
  t.Field("fillImage", &UIProgressBar::fillImage)
      .Field("currentLevelText", &UIProgressBar::currentLevelText)
      .Field("nextLevelText", &UIProgressBar::nextLevelText)
      .Field("spliterTemplate", &UIProgressBar::spliterTemplate)
      .Field("useSplitters", &UIProgressBar::useSplitters)
      .Operation("UpdateProgressBar", &UIProgressBar::UpdateProgressBar);
}

void UIProgressBar::OnCreate() { UpdateProgressBar(); }

void UIProgressBar::UpdateProgressBar() {
  PrefsStore& prefs = Prefs(world());
  // Any int32 may stand in the store: the highest level's next level is that level again.
  const std::int32_t level = prefs.GetInt(keys::kPlayerLevel, 1);
  if (Text* t = currentLevelText.get()) t->SetText(std::to_string(level));
  if (Text* t = nextLevelText.get()) t->SetText(std::to_string(SaturatingAdd(level, 1)));
  const std::int32_t completed = prefs.GetInt(keys::kLevelsCompleted, 0);
  const std::int32_t needed = level / 2 + 1;
  UiImage* fill = fillImage.get();
  if (useSplitters && fill) {
    for (std::int32_t i = 0; i < needed && i < 1000; ++i) Spawn(world(), spliterTemplate, &fill->transform());
  }
  if (fill && needed != 0) fill->fillAmount = static_cast<float>(completed) / static_cast<float>(needed);
}

}  // namespace tr
