// StringNotification: like Notification, but each handler receives a text (a text field's end of edit).
// Subscribe appends an (object, member operation) pair, Unsubscribe removes the matching pair (a missing
// pair changes nothing), Raise calls a snapshot in subscription order, so handlers may subscribe or
// unsubscribe while it runs. The text is copied first, so a handler that changes the source does not
// change what later handlers receive.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace tr {

class StringNotification {
 public:
  template <class T>
  void Subscribe(T* object, void (T::*operation)(const std::string&)) {
    entries_.push_back(MakeEntry(object, operation));
  }

  template <class T>
  void Unsubscribe(T* object, void (T::*operation)(const std::string&)) {
    const Entry wanted = MakeEntry(object, operation);
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->object == wanted.object && it->key == wanted.key) {
        entries_.erase(it);
        return;
      }
    }
  }

  void Raise(const std::string& text) {
    if (entries_.empty()) return;
    const std::string value = text;
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) e.call(e.object, e.key.data(), value);
  }

  std::size_t subscriberCount() const { return entries_.size(); }
  void Clear() { entries_.clear(); }

 private:
  using Key = std::array<std::byte, 16>;
  struct Entry {
    void* object;
    Key key;
    void (*call)(void* object, const std::byte* key, const std::string& text);
  };

  template <class T>
  static Entry MakeEntry(T* object, void (T::*operation)(const std::string&)) {
    using Op = void (T::*)(const std::string&);
    static_assert(sizeof(Op) <= sizeof(Key), "member pointer larger than expected");
    Entry e{object, {}, [](void* obj, const std::byte* key, const std::string& text) {
              Op op;
              std::memcpy(&op, key, sizeof(Op));
              (static_cast<T*>(obj)->*op)(text);
            }};
    std::memcpy(e.key.data(), &operation, sizeof(Op));
    return e;
  }

  std::vector<Entry> entries_;
};

}  // namespace tr
