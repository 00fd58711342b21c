// CharacterController: moves one runner (the player's, an enemy, a crowd member) along its path. Drivers
// only ask it to run or stop; track zones take control away for a jump or scale its speed on a ladder.
// It turns the runner into a ragdoll on a fall and sets it back on its path on a revive, and makes it
// dance at the finish.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/data/ComponentRegistry.h"
#include "platform/path/PathComponent.h"

namespace tr {

class AnimationController;
class AudioSource;
class CharacterSkin;
class Rigidbody;

enum class MoveState { OnTrack = 0, SpecialMoves = 1, FreeFall = 2 };
constexpr std::array<std::string_view, 3> EnumNames(MoveState) { return {"OnTrack", "SpecialMoves", "FreeFall"}; }

class CharacterController : public Component {
 public:
  float maxSpeed = 5.0f;          // top speed, units/s
  float acceleration = 0.05f;     // share of the gap to the target speed closed per physics step, 0..1
  Ref<Transform> hips;            // the hip bone; put back at local zero on a revive
  glm::vec3 offset{0.0f};         // x: sideways from the path; z: ahead along it; y: unused
  Ref<AnimationController> anim;  // set on creation: the first controller of the runner

  MoveState moveState = MoveState::OnTrack;
  float targetSpeed = 0.0f;
  float currentSpeed = 0.0f;
  float distanceTravelled = 0.0f;  // along the path, without offset.z
  float speedFactor = 1.0f;
  bool hasControl = true;
  bool stopPending = false;
  glm::vec3 previousPosition{0.0f};
  glm::vec3 frameDisplacement{0.0f};
  std::vector<Ref<Rigidbody>> ragdollBodies;
  Ref<CharacterSkin> characterSkin;
  Ref<Path> path;
  EndOfPath endOfPath = EndOfPath::Stop;
  Ref<AudioSource> audioSource;

  static void Describe(TypeBuilder<CharacterController>& t);

  void Move();
  void Stop();
  void CheckIfHadToStop();
  void SwitchControll(int value);
  void SpeedLimit(float factor);
  void Fall();
  void Revive();
  void Dance();
  float GetCurrentPosNormilized() const;

  bool isPlayer() const { return isPlayer_; }
  int falls() const { return falls_; }  // how often this runner fell, for match statistics

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnEnable() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void OnPathChanged();

  // The ragdoll parts' local poses as authored, so a revived figure stands up whole.
  struct RestPose {
    Ref<Transform> bone;
    glm::vec3 position;
    glm::quat rotation;
  };
  std::vector<RestPose> restPoses_;

  bool isPlayer_ = false;
  int falls_ = 0;
};

}  // namespace tr
