// UIProgressBar: the level bar — the current and next level, and the share of the wins needed for the
// next level already won, with one splitter mark per win needed. Built once, when it is created.
#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/data/Template.h"

namespace tr {

class Text;
class UiImage;

class UIProgressBar : public Component {
 public:
  Ref<UiImage> fillImage;
  Ref<Text> currentLevelText;
  Ref<Text> nextLevelText;
  TemplateRef spliterTemplate;
  bool useSplitters = true;

  static void Describe(TypeBuilder<UIProgressBar>& t);
  void UpdateProgressBar();

 protected:
  void OnCreate() override;
};

}  // namespace tr
