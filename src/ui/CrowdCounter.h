// CrowdCounter: the bonus level's live count of crowd members still standing, in the HUD. It pops when a
// member is lost and hides itself in races.
#pragma once

#include "platform/data/ComponentRegistry.h"

namespace tr {

class Text;

class CrowdCounter : public Component {
 public:
  Ref<Text> label;         // the count
  Ref<SceneObject> panel;  // shown in bonus levels only

  static void Describe(TypeBuilder<CrowdCounter>& t);
  int shown() const { return shown_; }

 protected:
  void OnFrame() override;

 private:
  int shown_ = -1;
  double changedAt_ = -1.0;
};

}  // namespace tr
