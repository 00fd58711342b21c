#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Scheduler.h"

namespace tr {
namespace {

struct Log {
  std::vector<std::string> lines;
};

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
  s.RunDue(10.0);
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_FALSE(s.IsRunning(h));
}

TEST(Scheduler, OwnerCancelEndsOnlyItsTasks) {
  Scheduler s;
  Log a, b;
  int ownerA = 0, ownerB = 0;
  s.Start(&ownerA, TwoWaits(a, s));
  s.Start(&ownerB, TwoWaits(b, s));
  s.CancelOwnedBy(&ownerA);
  s.RunDue(5.0);
  EXPECT_EQ(a.lines.size(), 1u);
  EXPECT_EQ(b.lines.size(), 3u);
}

TEST(Scheduler, LongFrameRunsDueTasksInTimeOrder) {
  Scheduler s;
  std::vector<std::string> order;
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
  ASSERT_EQ(times.size(), 3u);  // 0.5, 2.5, 4.5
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
  EXPECT_EQ(count, 3);
}

}  // namespace
}  // namespace tr
