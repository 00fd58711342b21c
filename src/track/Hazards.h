// The moving parts of the course. None hurts by itself: a hazard hurts through its trigger volumes
// tagged "Obstacle". Spikes come and go on a beat, Rotating turns a body about the vertical axis,
// AnimationTime starts an animated hazard at a point of its cycle, Billboard faces the camera, and
// Obstacle switches listed components off when the match ends.
#pragma once

#include <vector>

#include "platform/data/ComponentRegistry.h"

namespace tr {

class AnimationController;
class Rigidbody;

class Spikes : public Component {
 public:
  static constexpr float kMinAttackTime = 0.05f;  // s, shorter beats are a data error
  float attackTime = 2.0f;                        // s between two changes of state
  float beginAt = 0.0f;                           // phase: the first change comes after beginAt × attackTime
  Ref<AnimationController> animationController;

  static void Describe(TypeBuilder<Spikes>& t);
  void ToggleActive();

 protected:
  void OnCreate() override;
};

class Rotating : public Component {
 public:
  Ref<Rigidbody> rotatingPart;
  float speed = 40.0f;  // degrees per second about world up; negative turns the other way
  glm::vec3 currentAngles{0.0f};
  glm::quat nextRotation{1.0f, 0.0f, 0.0f, 0.0f};

  static void Describe(TypeBuilder<Rotating>& t);

 protected:
  void OnFrame() override;
};

class AnimationTime : public Component {
 public:
  float startTime = 0.0f;  // normalised start time in the state "Action"
  Ref<AnimationController> animationController;

  static void Describe(TypeBuilder<AnimationTime>& t);

 protected:
  void OnCreate() override;
};

class Billboard : public Component {
 public:
  Ref<Transform> cameraToFace;

 protected:
  void OnCreate() override;
  void OnFrame() override;
};

class Obstacle : public Component {
 public:
  std::vector<Ref<Component>> componentsToStop;  // "@id:Type" each

  static void Describe(TypeBuilder<Obstacle>& t);
  void StopComponents();

 protected:
  void OnEnable() override;
};

}  // namespace tr
