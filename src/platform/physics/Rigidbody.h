// Rigidbody: makes the collider of its object a body. Kinematic bodies follow their transforms (or
// MovePosition / MoveRotation, carried out in the next physics step); dynamic bodies are simulated and
// drive their transforms. Ragdolls switch their parts between the two at run time.
#pragma once

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/data/ComponentRegistry.h"

namespace tr {

class Collider;

class Rigidbody : public Component {
 public:
  float mass = 1.0f;          // kg
  bool useGravity = true;     // applies while dynamic
  bool isKinematic = false;   // follows its transform instead of being simulated
  float drag = 0.0f;          // fraction of linear velocity lost per second
  float angularDrag = 0.05f;  // fraction of angular velocity lost per second

  static void Describe(TypeBuilder<Rigidbody>& t);

  void SetKinematic(bool kinematic);
  void SetUseGravity(bool gravity);
  // The body's rotation now (its transform's for a kinematic body waiting for a move).
  glm::quat rotation() const;
  glm::vec3 position() const;
  // Carried out in the next physics step.
  void MoveRotation(const glm::quat& rotation);
  void MovePosition(const glm::vec3& position);

  Collider* collider() const;

 protected:
  void OnCreate() override;

 private:
  void NoteMoveIfResting();  // tells physics when the move is for a body out of the simulation
  friend class PhysicsSystem;
  bool movePending_ = false;  // a MovePosition / MoveRotation waits for the next step
  glm::vec3 pendingPosition_{0.0f};
  glm::quat pendingRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace tr
