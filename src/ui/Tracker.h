// Tracker: one runner's marker on the progress strip. Its row is fixed when it is created (one row per
// runner already racing); every frame it slides to the runner's share of its path.
#pragma once

#include <glm/vec2.hpp>

#include "catalogue/CharacterInfo.h"
#include "platform/data/ComponentRegistry.h"

namespace tr {

class CharacterController;
class RectLayout;
class UiImage;

class Tracker : public Component {
 public:
  Ref<UiImage> image;  // takes the skin's icon and colour
  glm::vec2 minAnchor{0.0f};
  glm::vec2 maxAnchor{0.0f};
  Ref<CharacterController> runner;
  Ref<RectLayout> markerRect;

  static void Describe(TypeBuilder<Tracker>& t);
  void SetUp(CharacterController& target, CharacterInfoRef skin, float scale);

 protected:
  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace tr
