// Notification: an ordered list of (object, member operation) subscriptions without arguments.
// Subscribe appends, Unsubscribe removes the matching pair (a missing pair changes nothing), Raise calls a
// snapshot in subscription order, so handlers may subscribe or unsubscribe while it runs.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <vector>

namespace tr {

class Notification {
 public:
  template <class T>
  void Subscribe(T* object, void (T::*operation)()) {
    entries_.push_back(MakeEntry(object, operation));
  }

  template <class T>
  void Unsubscribe(T* object, void (T::*operation)()) {
    const Entry wanted = MakeEntry(object, operation);
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->object == wanted.object && it->key == wanted.key) {
        entries_.erase(it);
        return;
      }
    }
  }

  void Raise() {
    if (entries_.empty()) return;
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) e.call(e.object, e.key.data());
  }

  std::size_t subscriberCount() const { return entries_.size(); }
  void Clear() { entries_.clear(); }

 private:
  using Key = std::array<std::byte, 16>;
  struct Entry {
    void* object;
    Key key;
    void (*call)(void* object, const std::byte* key);
  };

  template <class T>
  static Entry MakeEntry(T* object, void (T::*operation)()) {
    using Op = void (T::*)();
    static_assert(sizeof(Op) <= sizeof(Key), "member pointer larger than expected");
    Entry e{object, {}, [](void* obj, const std::byte* key) {
              Op op;
              std::memcpy(&op, key, sizeof(Op));
              (static_cast<T*>(obj)->*op)();
            }};
    std::memcpy(e.key.data(), &operation, sizeof(Op));
    return e;
  }

  std::vector<Entry> entries_;
};

}  // namespace tr
