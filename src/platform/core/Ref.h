// Ref<T>: a weak reference to a scene object, a transform or a component. It reads as empty once the
// object it points into has been destroyed, so cached lookups can test it instead of dangling.
#pragma once

#include <memory>

namespace tr {

// Shared between an object and every Ref to it; cleared when the object is destroyed.
struct LifeToken {
  bool alive = true;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): Ref r = nullptr reads naturally
  Ref(T* target) : target_(target), token_(target ? target->lifeToken() : nullptr) {}  // NOLINT
  Ref(T& target) : Ref(&target) {}                                                     // NOLINT

  template <class U>
  Ref(const Ref<U>& other) : target_(other.get()), token_(other.get() ? other.token() : nullptr) {}  // NOLINT

  T* get() const { return token_ && token_->alive ? target_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  // Same target, alive or not; an expired ref equals an empty one.
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  const std::shared_ptr<LifeToken>& token() const { return token_; }

 private:
  T* target_ = nullptr;
  std::shared_ptr<LifeToken> token_;
};

}  // namespace tr
