// OcclusionFader: keeps the player's runner in sight. Every frame it looks along the line from the camera
// to the runner's head (and its middle) and fades out the hazards and other runners that stand in the way,
// fading them back in once they have passed. It also keeps the figures a level check reports: how often the
// line to the head passed through a hazard or runner at all, and how often through one still opaque.
// Drawn-only: it changes how meshes are drawn, nothing the race depends on, and rests while nothing draws.
#pragma once

#include <vector>

#include "platform/data/ComponentRegistry.h"

namespace tr {

class MeshRenderer;

class OcclusionFader : public Component {
 public:
  float headHeight = 1.65f;      // units above the runner's feet
  float middleHeight = 0.95f;    // units
  float fadeTo = 0.28f;          // alpha share of something in the way
  float fadeOutSeconds = 0.06f;  // from opaque to faded
  float fadeInSeconds = 0.35f;   // back
  float opaqueAbove = 0.6f;      // alpha share from which a thing counts as hiding the runner
  float padding = 0.12f;         // units the bounds of a thing grow by for the test
  // Look every frame even while nothing draws the world (the level check's figures below). Set it
  // before the first frame of a race, so the figures cover the whole race.
  bool countSight = false;

  static void Describe(TypeBuilder<OcclusionFader>& t);

  // Frames looked at (play running, the player's runner on its lane and followed by the camera), and of
  // those how many had something in the line to the head at all / something still opaque there.
  long framesSeen() const { return framesSeen_; }
  long framesCrossed() const { return framesCrossed_; }
  long framesHidden() const { return framesHidden_; }

 protected:
  void OnFrame() override;

 private:
  struct Group {
    Ref<SceneObject> root;
    std::vector<Ref<MeshRenderer>> parts;
    float fade = 1.0f;
  };
  void Collect(const SceneObject* player);

  std::vector<Group> groups_;
  std::size_t lastCount_ = 0;
  long framesSeen_ = 0;
  long framesCrossed_ = 0;
  long framesHidden_ = 0;
};

}  // namespace tr
