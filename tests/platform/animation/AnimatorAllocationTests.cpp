// Checks that a warmed-up animator updates without touching the heap: races run twenty of them and the bonus
// crowd a thousand. The global operator new is replaced in this test program to count allocations.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <nlohmann/json.hpp>

#include "AnimatorTestSupport.h"
#include "platform/animation/Animator.h"

namespace {
// Test-only instrumentation; atomic so that a gtest helper thread could never make it lie.
std::atomic<long> gAllocations{0};
}  // namespace

// Every ordinary form is replaced, so that a sanitizer's own operators never see a block from these.
namespace {
void* CountedAllocate(std::size_t size) noexcept {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
void* CountedAllocateOrThrow(std::size_t size) {
  if (void* p = CountedAllocate(size)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return CountedAllocateOrThrow(size); }
void* operator new[](std::size_t size) { return CountedAllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace tr {
namespace {

class CountingSink : public AnimationEventSink {
 public:
  void OnAnimationEvent(const AnimationEvent&) override { ++count; }
  int count = 0;
};

TEST(AnimatorAllocation, UpdatesAllocateNothingOnceWarm) {
  Animator animator(test::ParseController(R"({
    "parameters": [{"name": "Speed", "type": "float", "default": 0.5}, {"name": "Jump", "type": "trigger"}],
    "clips": [
      {"name": "Idle", "length": 2, "loop": true, "tracks": {"Hips": {"position": [{"time": 0, "value": [0, 1, 0]}]}}},
      {"name": "Run", "length": 0.5, "loop": true,
       "tracks": {"Hips": {"position": [{"time": 0, "value": [0, 1, 0]}, {"time": 0.5, "value": [0, 1.2, 0]}]},
                  "Leg": {"rotation": [{"time": 0, "value": [30, 0, 0]}, {"time": 0.5, "value": [-30, 0, 0]}]}},
       "events": [{"time": 0.25, "function": "Step", "string": "left"}, {"time": 0.75, "function": "Step"}]},
      {"name": "Jump", "length": 0.4, "events": [{"time": 1, "function": "Landed"}]}
    ],
    "layers": [
      {"states": [
        {"name": "Move", "blend": {"parameter": "Speed",
                                   "clips": [{"clip": "Idle", "threshold": 0}, {"clip": "Run", "threshold": 1}]},
         "transitions": [{"to": "Jump", "duration": 0.1, "conditions": [{"parameter": "Jump", "mode": "If"}]}]},
        {"name": "Jump", "clip": "Jump", "transitions": [{"to": "Move", "exitTime": 1, "duration": 0.2}]}]},
      {"weight": 0.5, "states": [{"name": "Sway", "clip": "Run"}]}
    ]
  })"_json));
  static constexpr AnimatorParameterId kSpeed("Speed");
  static constexpr AnimatorParameterId kJump("Jump");
  animator.BindAllBones();
  CountingSink sink;
  animator.Update(1.0f / 60.0f, sink);

  const long before = gAllocations.load();
  delete new int(0);
  ASSERT_EQ(gAllocations.load(), before + 1) << "the counting operator new is not in use";
  for (int frame = 0; frame < 600; ++frame) {
    animator.SetFloat(kSpeed, static_cast<float>(frame % 100) / 100.0f);
    if (frame % 90 == 0) animator.SetTrigger(kJump);
    animator.Update(1.0f / 60.0f, sink);
  }
  EXPECT_EQ(gAllocations.load() - before, 1);  // the probe above
  EXPECT_GT(sink.count, 10) << "the run exercised events, jumps and fades";
}

}  // namespace
}  // namespace tr
