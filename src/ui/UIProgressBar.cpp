#include "ui/UIProgressBar.h"

#include <string>

#include "platform/core/Saturating.h"
#include "platform/core/World.h"
#include "platform/data/SceneBuilder.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "progress/SavedProgress.h"

namespace tr {

namespace {
// More marks than this no longer read as separate marks on the bar (3 units wide on a bar of 240): a level
// that needs more wins shows the fill alone rather than a solid band.
constexpr std::int32_t kMostSplitters = 40;
}  // namespace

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
  if (useSplitters && fill && needed <= kMostSplitters) {
    // Mark i stands where win i + 1 fills the bar to, so the marks cut it into one share per win needed.
    // The last win fills it to its rounded end, which is a mark of its own: that copy stays hidden.
    for (std::int32_t i = 0; i < needed; ++i) {
      SceneObject* mark = Spawn(world(), spliterTemplate, &fill->transform());
      RectLayout* rect = mark ? mark->GetComponent<RectLayout>() : nullptr;
      if (!rect) continue;
      const float x = static_cast<float>(i + 1) / static_cast<float>(needed);
      rect->SetAnchors({x, rect->anchorMin.y}, {x, rect->anchorMax.y});
      rect->SetAnchoredPosition({0.0f, rect->anchoredPosition.y});
      if (i + 1 == needed) mark->SetActive(false);
    }
  }
  // A count from the store beyond the wins needed (or below none) fills the bar at most to its ends.
  if (fill && needed > 0) fill->SetFillAmount(static_cast<float>(completed) / static_cast<float>(needed));
}

}  // namespace tr
