// Notification<Args...>: an ordered list of handlers called with Args when it is raised, and the
// Subscription that keeps a handler in it. A subscription ends when it is destroyed, reset or assigned
// over; nothing else takes a handler out, so no caller pairs a subscribe with an unsubscribe.
//
// Raise calls the handlers subscribed when it began, in subscription order, and skips any whose
// subscription ended meanwhile: a handler that destroys another object stops that object's call in the
// same raise. A handler subscribed during a raise is first called by the next one. Either side may go
// first: a subscription that outlives its notification ends as a no-op.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tr {

namespace detail {
// What a notification and a subscription share: whether the handler is still to be called.
struct NotificationSlot {
  bool connected = true;
};
}  // namespace detail

// A handler's place in a notification; movable, not copyable. An empty one (default-made, moved from,
// reset) is connected to nothing.
class Subscription {
 public:
  Subscription() = default;
  Subscription(Subscription&& other) noexcept : slot_(std::move(other.slot_)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      slot_ = std::move(other.slot_);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  // Ends the subscription now: its handler is not called again, not even later in a raise under way.
  void Reset() {
    if (auto slot = slot_.lock()) slot->connected = false;
    slot_.reset();
  }
  // Whether the handler is still to be called by a notification that still exists.
  bool connected() const {
    auto slot = slot_.lock();
    return slot && slot->connected;
  }

 private:
  template <class... Args>
  friend class Notification;
  explicit Subscription(std::weak_ptr<detail::NotificationSlot> slot) : slot_(std::move(slot)) {}

  std::weak_ptr<detail::NotificationSlot> slot_;
};

template <class... Args>
class Notification {
 public:
  using Handler = std::function<void(Args...)>;

  Notification() = default;
  Notification(const Notification&) = delete;
  Notification& operator=(const Notification&) = delete;
  ~Notification() { Clear(); }

  // Appends `handler`; it is called until the returned subscription ends.
  [[nodiscard]] Subscription Subscribe(Handler handler) {
    // Pruning on every subscribe made a crowd of listeners quadratic to build; once the list has doubled
    // since it was last pruned is as often as it needs to be.
    if (slots_.size() >= pruneAt_) {
      Prune();
      pruneAt_ = std::max(kFirstPrune, 2 * slots_.size());
    }
    auto slot = std::make_shared<Slot>();
    slot->handler = std::move(handler);
    slots_.push_back(slot);
    return Subscription(slot);
  }
  // Appends `object`'s member `operation`; `object` must outlive the returned subscription.
  template <class T>
  [[nodiscard]] Subscription Subscribe(T* object, void (T::*operation)(Args...)) {
    return Subscribe([object, operation](Args... args) { (object->*operation)(std::forward<Args>(args)...); });
  }

  // Calls every connected handler with `args`. A caller whose handlers might change the source of an
  // argument passes a copy, so that every handler hears the same value.
  void Raise(Args... args) {
    Prune();
    if (slots_.empty()) return;
    const std::vector<std::shared_ptr<Slot>> snapshot = slots_;
    for (const std::shared_ptr<Slot>& slot : snapshot) {
      if (slot->connected) slot->handler(args...);
    }
  }

  std::size_t subscriberCount() const {
    std::size_t count = 0;
    for (const auto& slot : slots_) {
      if (slot->connected) ++count;
    }
    return count;
  }
  // Ends every subscription (between two games in one process: tests, the level checker).
  void Clear() {
    for (const auto& slot : slots_) slot->connected = false;
    slots_.clear();
  }

 private:
  struct Slot : detail::NotificationSlot {
    Handler handler;
  };

  // Drops the slots of ended subscriptions (a raise under way keeps its own copies).
  void Prune() {
    std::erase_if(slots_, [](const std::shared_ptr<Slot>& slot) { return !slot->connected; });
  }

  static constexpr std::size_t kFirstPrune = 8;
  std::vector<std::shared_ptr<Slot>> slots_;
  std::size_t pruneAt_ = kFirstPrune;  // Subscribe prunes once slots_ is this long
};

}  // namespace tr
