/*
 * Forwards a component's requests to its object, its world and the world's scheduler, passing
 * itself as the owner of the tasks it starts. transform(), world() and the calls built on them
 * dereference object_ unchecked, so the component must be attached first.
 */
#include "platform/core/Component.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace tr {

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }
const std::shared_ptr<LifeToken>& Component::lifeToken() const { return object_->lifeToken(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  world().SetComponentEnabled(*this, enabled);
}

bool Component::isActiveAndEnabled() const { return enabledCalled_; }

TaskHandle Component::Run(Sequence sequence) {
  // Set before Start because the sequence's first step runs inside that call.
  ownsTasks_ = true;
  return world().scheduler().Start(this, std::move(sequence));
}

void Component::Stop(TaskHandle& task) {
  world().scheduler().Cancel(task);
  // Clearing the caller's handle keeps it from naming a cancelled task.
  task = {};
}

bool Component::IsRunning(TaskHandle task) const { return task && world().scheduler().IsRunning(task); }

TaskHandle Component::Invoke(float delay, std::function<void()> call) {
  ownsTasks_ = true;
  // A period of -1 makes this a one-off call.
  return world().scheduler().Schedule(this, static_cast<double>(delay), -1.0, std::move(call));
}

TaskHandle Component::InvokeRepeating(float firstDelay, float period, std::function<void()> call) {
  ownsTasks_ = true;
  // A period of zero would call every frame forever; treat it as a one-off call.
  return world().scheduler().Schedule(this, static_cast<double>(firstDelay),
                                      period > 0.0f ? static_cast<double>(period) : -1.0, std::move(call));
}

}  // namespace tr
