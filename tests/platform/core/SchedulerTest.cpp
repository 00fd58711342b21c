/*
 * Drives a Scheduler with hand-picked clock values instead of real time, so due times are exact
 * and no test sleeps. Each test starts coroutine sequences or plain callbacks, moves the clock
 * forward with RunDue, then compares logs or counters. A sequence already runs to its first
 * co_await inside Start, so one step is on record before the first RunDue. Later tests cover how
 * much work a single call may do when a wait or a period is far shorter than a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Scheduler.h"

namespace tr {
namespace {

struct Log {
  std::vector<std::string> lines;
};

// The coroutine keeps references, not copies, so the log and the scheduler must still exist
// whenever it is resumed.
Sequence TwoWaits(Log& log, Scheduler& s) {
  log.lines.push_back("start@" + std::to_string(s.clock()));
  co_await Wait{1.0f};
  log.lines.push_back("one");
  co_await Wait{2.0f};
  log.lines.push_back("two");
}

TEST(Scheduler, FirstStepRunsInsideStart) {
  Scheduler s;
  Log log;
  const TaskHandle h = s.Start(nullptr, TwoWaits(log, s));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(s.IsRunning(h));
  s.RunDue(0.99);
  EXPECT_EQ(log.lines.size(), 1u);
  s.RunDue(1.0);
  EXPECT_EQ(log.lines.back(), "one");
  s.RunDue(2.5);
  EXPECT_EQ(log.lines.size(), 2u) << "the second wait counts from 1.0, so it is due at 3.0";
  s.RunDue(3.0);
  EXPECT_EQ(log.lines.back(), "two");
  EXPECT_FALSE(s.IsRunning(h));
  EXPECT_EQ(s.taskCount(), 0u);
}

TEST(Scheduler, StoppedSequenceNeverResumes) {
  Scheduler s;
  Log log;
  const TaskHandle h = s.Start(nullptr, TwoWaits(log, s));
  s.Cancel(h);
  // 10.0 lies past both waits, due at 1.0 and 3.0, so a sequence that survived Cancel would have
  // logged three lines here instead of one.
  s.RunDue(10.0);
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_FALSE(s.IsRunning(h));
}

TEST(Scheduler, OwnerCancelEndsOnlyItsTasks) {
  Scheduler s;
  Log a, b;
  // Only the addresses serve as owner keys; the values are not read.
  int ownerA = 0, ownerB = 0;
  s.Start(&ownerA, TwoWaits(a, s));
  s.Start(&ownerB, TwoWaits(b, s));
  s.CancelOwnedBy(&ownerA);
  // One call carries b through both waits: the first ends at 1.0, the second at 3.0, and both are
  // before 5.0.
  s.RunDue(5.0);
  EXPECT_EQ(a.lines.size(), 1u);
  EXPECT_EQ(b.lines.size(), 3u);
}

TEST(Scheduler, LongFrameRunsDueTasksInTimeOrder) {
  Scheduler s;
  std::vector<std::string> order;
  // The arguments after the owner are the first delay and the period, so this runs at 0.25, 2.25
  // and 4.25. The negative period below gives a call that runs once.
  s.Schedule(nullptr, 0.25, 2.0, [&] { order.push_back("spikes"); });
  s.Schedule(nullptr, 1.0, -1.0, [&] { order.push_back("once@1"); });
  s.RunDue(5.0);  // a hitch: 0.25, 1.0, 2.25, 4.25 are all due
  const std::vector<std::string> expected{"spikes", "once@1", "spikes", "spikes"};
  EXPECT_EQ(order, expected);
}

TEST(Scheduler, RepeatingCallKeepsItsBeat) {
  Scheduler s;
  std::vector<double> times;
  s.Schedule(nullptr, 0.5, 2.0, [&] { times.push_back(s.clock()); });
  for (int frame = 1; frame <= 300; ++frame) s.RunDue(frame / 60.0);  // 5 s of 60 Hz frames
  ASSERT_EQ(times.size(), 3u);                                        // 0.5, 2.5, 4.5
}

Sequence WaitZeroLoop(int& count) {
  for (;;) {
    ++count;
    co_await Wait{0.0f};
  }
}

TEST(Scheduler, WaitZeroResumesOncePerFrame) {
  Scheduler s;
  int count = 0;
  s.Start(nullptr, WaitZeroLoop(count));
  s.RunDue(1.0);
  s.RunDue(2.0);
  // One pass inside Start and one for each RunDue. A zero wait that was due again within the same
  // call would never let RunDue return.
  EXPECT_EQ(count, 3);
}

// A period far below a frame (data that slipped past its checks, or a bug) must not freeze the frame: the
// call catches up a bounded number of times, drops what it missed and keeps its beat from then on.
TEST(Scheduler, RepeatingCallFarBehindCatchesUpABoundedNumberOfTimes) {
  constexpr int kMax = Scheduler::kMaxRunsPerFrame;
  struct Case {
    const char* what;
    double period;
  };
  for (const Case& c : {Case{"a period too small to move the clock", 1e-30}, Case{"1e-7 s", 1e-7}}) {
    SCOPED_TRACE(c.what);
    Scheduler s;
    int calls = 0;
    s.Schedule(nullptr, 0.0, c.period, [&] { ++calls; });
    s.RunDue(1.0);
    // At 1e-7 s, about ten million beats fall within this second, so the count shows the cap and
    // not the period.
    EXPECT_EQ(calls, kMax);
    s.RunDue(1.0 + 1.0 / 60.0);
    EXPECT_EQ(calls, 2 * kMax);
  }
  // Exact binary times: a beat of 1/64 s, one frame of 1 s.
  Scheduler s;
  std::vector<double> at;
  // Beats fall at 0, 1/64, 2/64 and so on, which makes 65 of them due by 1.0; the call is expected
  // to stop at kMax.
  s.Schedule(nullptr, 0.0, 1.0 / 64.0, [&] { at.push_back(s.clock()); });
  s.RunDue(1.0);
  ASSERT_EQ(at.size(), static_cast<std::size_t>(kMax));
  // 64.5/64 lies between two beats, so a run here could only come from a leftover missed beat.
  s.RunDue(1.0 + 0.5 / 64.0);
  EXPECT_EQ(at.size(), static_cast<std::size_t>(kMax)) << "the missed beats are dropped, not run late";
  s.RunDue(1.0 + 2.5 / 64.0);
  EXPECT_EQ(at.size(), static_cast<std::size_t>(kMax) + 2) << "beats at 65/64 and 66/64 s: the phase is kept";
}

Sequence TinyWaitLoop(int& count) {
  for (;;) {
    ++count;
    co_await Wait{1e-30f};
  }
}

TEST(Scheduler, SequenceWithWaitsTooShortToMoveTheClockGoesOnNextFrame) {
  Scheduler s;
  int count = 0;
  // At 5.0 adding 1e-30 rounds back to 5.0, so the wait's due time does not advance. Near zero the
  // sum would still be a distinct number.
  s.SetClock(5.0);
  s.Start(nullptr, TinyWaitLoop(count));
  s.RunDue(6.0);
  // The 1 is the pass made inside Start; the rest are the resumes the cap allows in one call.
  EXPECT_EQ(count, 1 + Scheduler::kMaxRunsPerFrame);
  s.RunDue(7.0);
  EXPECT_EQ(count, 1 + 2 * Scheduler::kMaxRunsPerFrame);
}

}  // namespace
}  // namespace tr
