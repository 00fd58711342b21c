// Component: behaviour attached to a scene object. The engine calls the hooks below at fixed moments
// (see World for the order); a component owns its timed sequences and scheduled calls, which end with it,
// and its subscriptions to notifications, which end when it is disabled or destroyed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Notification.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace tr {

class Collider;
class SceneObject;
class Transform;
class World;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  SceneObject& object() const { return *object_; }
  Transform& transform() const;
  World& world() const;
  const std::shared_ptr<LifeToken>& lifeToken() const;

  bool enabled() const { return enabled_; }
  // Enabling or disabling runs OnEnable / OnDisable when the object is active.
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Timed sequences and scheduled calls owned by this component. Run starts a sequence: its first step
  // runs before Run returns.
  TaskHandle Run(Sequence sequence);
  void Stop(TaskHandle& task);
  bool IsRunning(TaskHandle task) const;
  TaskHandle Invoke(float delay, std::function<void()> call);
  TaskHandle InvokeRepeating(float firstDelay, float period, std::function<void()> call);

  // The registered type name ("CharacterController"), set when the component is created from data.
  std::string_view typeName() const { return typeName_; }
  void SetTypeName(std::string_view name) { typeName_ = name; }  // by the data loader; names outlive components

 protected:
  // Calls this component's `operation` whenever `notification` is raised, until the object is destroyed
  // (at once, not at the end of the frame). For a notification that may outlive the component.
  template <class T, class... Args>
  void Listen(Notification<Args...>& notification, void (T::*operation)(Args...)) {
    lifeSubscriptions_.push_back(notification.Subscribe(static_cast<T*>(this), operation));
  }
  // The same while the component is enabled: call it from OnEnable; it ends just before OnDisable runs
  // (disabling the component or its object, or destroying it).
  template <class T, class... Args>
  void ListenWhileEnabled(Notification<Args...>& notification, void (T::*operation)(Args...)) {
    enabledSubscriptions_.push_back(notification.Subscribe(static_cast<T*>(this), operation));
  }

  // When the object first becomes active (during a spawn, or after the whole scene was created).
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  // Once, before the component's first frame while enabled.
  virtual void OnFirstFrame() {}
  // Every frame / every physics step. A type that does not override one is called once and never again:
  // reaching the base tells the world the hook is not wanted (so an override must not call the base).
  virtual void OnFrame() { wantedHooks_ &= static_cast<std::uint8_t>(~kFrameHook); }
  virtual void OnPhysicsStep() { wantedHooks_ &= static_cast<std::uint8_t>(~kStepHook); }
  virtual void OnDisable() {}
  // A collider entered a trigger volume of this object, or this object's collider entered another's trigger.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnDestroy() {}

 private:
  friend class World;
  friend class SceneObject;

  SceneObject* object_ = nullptr;
  std::string_view typeName_;
  bool enabled_ = true;
  bool created_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not since
  bool firstFrameDone_ = false;
  bool firstFramePending_ = false;
  bool ownsTasks_ = false;
  static constexpr std::uint8_t kFrameHook = 1;
  static constexpr std::uint8_t kStepHook = 2;
  std::uint8_t wantedHooks_ = kFrameHook | kStepHook;  // hooks not yet found to be the base's
  std::vector<Subscription> lifeSubscriptions_;        // see Listen
  std::vector<Subscription> enabledSubscriptions_;     // see ListenWhileEnabled
  std::size_t slot_ = 0;                               // index in World's component list
  std::size_t frameSlot_ = 0;                          // index in World's OnFrame list
  std::size_t stepSlot_ = 0;                           // index in World's OnPhysicsStep list
};

}  // namespace tr
