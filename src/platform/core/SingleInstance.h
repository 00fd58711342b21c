// SingleInstance<T>: the one `instance` field the game design names for a component type
// (`static SingleInstance<GameManager> instance;`), a weak reference that empties when its component is
// destroyed. Every single instance, and every class-wide notification (StaticNotification), enrols itself
// for ResetSingleInstances, so a process that makes a second engine (tests, the level checker) starts it
// with none of the first one's objects, and a new single instance cannot be left out of the reset.
#pragma once

#include <functional>

#include "platform/core/Notification.h"
#include "platform/core/Ref.h"

namespace tr {

namespace detail {
// Adds a reset to the process's list; only the constructors below call it (before main, mostly).
void EnrolForReset(std::function<void()> reset);
}  // namespace detail

// Empties every single instance and clears every class-wide notification.
void ResetSingleInstances();

template <class T>
class SingleInstance {
 public:
  SingleInstance() {
    detail::EnrolForReset([this] { ref_ = nullptr; });
  }
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  T* get() const { return ref_.get(); }
  T* operator->() const { return ref_.get(); }
  T& operator*() const { return *ref_; }
  explicit operator bool() const { return static_cast<bool>(ref_); }

  // The newest component of the type is the instance (a sound manager, a coins display).
  SingleInstance& operator=(T* component) {
    ref_ = component;
    return *this;
  }
  // The first component stays the instance: true if `component` is (or now becomes) it; false when another
  // one lives, and the caller, a duplicate, usually destroys itself.
  bool Claim(T& component) {
    if (ref_ && ref_.get() != &component) return false;
    ref_ = &component;
    return true;
  }

 private:
  Ref<T> ref_;
};

// A notification at class scope (GameManager::OnStart), cleared with the single instances.
template <class... Args>
class StaticNotification : public Notification<Args...> {
 public:
  StaticNotification() {
    detail::EnrolForReset([this] { this->Clear(); });
  }
};

}  // namespace tr
