// Footsteps: soft steps under a running figure, one every stride of the distance it covers on its lane,
// alternating two clips. Only while it runs on the track (not while jumping, lying or dancing).
#pragma once

#include <memory>

#include "platform/audio/AudioAssets.h"
#include "platform/data/ComponentRegistry.h"

namespace tr {

class AudioSource;
class CharacterController;

class Footsteps : public Component {
 public:
  Ref<AudioSource> source;  // the steps' own source (not the fall sound's)
  std::shared_ptr<const AudioClipFile> left;
  std::shared_ptr<const AudioClipFile> right;
  float stride = 1.05f;   // units along the lane between two steps
  float minSpeed = 0.8f;  // units/s below which the figure walks too slowly to be heard

  static void Describe(TypeBuilder<Footsteps>& t);
  int steps() const { return steps_; }

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  Ref<CharacterController> runner_;
  float lastStepAt_ = -1.0f;  // distance along the lane of the last step
  int steps_ = 0;
};

}  // namespace tr
