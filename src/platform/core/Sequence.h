// Sequence: a timed sequence written as a C++20 coroutine, `co_await Wait{3.0f}` waiting game time.
// A sequence is started by a component (Component::Run) and belongs to it: its first step runs
// inside the starting call, it can be stopped, and it ends when its component is destroyed.
#pragma once

#include <cstdint>
#include <utility>

// The web build's standard library (libc++ 13, under Emscripten) has coroutines only in their
// pre-standard place; the compiler finds them there too.
#if __has_include(<coroutine>)
#include <coroutine>
namespace tr::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace tr::coro
#else
#include <experimental/coroutine>
namespace tr::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace tr::coro
#endif

namespace tr {

class Scheduler;

class [[nodiscard]] Sequence {
 public:
  struct promise_type {
    Scheduler* scheduler = nullptr;
    std::uint64_t taskId = 0;

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Sequence(Handle h) : handle_(h) {}
  Handle handle_;
};

// Awaitable: suspends the sequence for `seconds` of game time (0 or less: until the next frame).
struct Wait {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

// Identifies one started sequence or scheduled call; 0 is "none".
struct TaskHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

}  // namespace tr
