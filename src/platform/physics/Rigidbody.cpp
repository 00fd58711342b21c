/*
 * Settings live in the fields here, and changes at run time reach the physics system through the
 * object's collider, once that is registered. Moves are not applied at once: they wait as one
 * pending pose, which position() and rotation() return while movePending_ is set.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"

namespace tr {

void Rigidbody::Describe(TypeBuilder<Rigidbody>& t) {
  t.Field("mass", &Rigidbody::mass)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag);
}

Collider* Rigidbody::collider() const { return object().GetComponent<Collider>(); }

void Rigidbody::OnCreate() {
  // The collider may have joined the physics world before this component existed as a body.
  Collider* c = collider();
  // A collider already attached to this body needs no rebuild, and an unregistered one has nothing
  // to rebuild.
  if (c && c->registered() && c->attachedBody() != this) c->system_->Rebuild(*c);
}

void Rigidbody::SetKinematic(bool kinematic) {
  isKinematic = kinematic;
  Collider* c = collider();
  // Without a registered collider only the field changes.
  if (!c || !c->registered()) return;
  c->system_->SetKinematic(*c, kinematic);
}

void Rigidbody::SetUseGravity(bool gravity) {
  useGravity = gravity;
  Collider* c = collider();
  if (c && c->registered()) c->system_->physicsWorld().SetUseGravity(c->id(), gravity);
}

glm::quat Rigidbody::rotation() const {
  if (movePending_) return pendingRotation_;
  return transform().rotation();
}

glm::vec3 Rigidbody::position() const {
  if (movePending_) return pendingPosition_;
  return transform().position();
}

void Rigidbody::MoveRotation(const glm::quat& r) {
  // The first move takes the other half of the pose from the transform; a MovePosition after this
  // then keeps the pending rotation, so both are carried out.
  if (!movePending_) pendingPosition_ = transform().position();
  pendingRotation_ = r;
  movePending_ = true;
  NoteMoveIfResting();
}

void Rigidbody::MovePosition(const glm::vec3& p) {
  if (!movePending_) pendingRotation_ = transform().rotation();
  pendingPosition_ = p;
  movePending_ = true;
  NoteMoveIfResting();
}

void Rigidbody::NoteMoveIfResting() {
  Collider* c = collider();
  if (c && c->registered() && c->dormant()) c->system_->NoteRestingMove();
}

}  // namespace tr
