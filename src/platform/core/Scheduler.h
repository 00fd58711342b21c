// Scheduler: runs timed sequences and scheduled / repeating calls when their game time is due.
// Tasks are owned by an opaque owner (a component); CancelOwnedBy ends all of an owner's tasks at once.
//
// Timing: a wait counts from the moment its task was resumed (its due time), not from the frame that
// happened to run it, so sequences keep exact timing whatever the frame length. Tasks that fall due in one
// long frame run in due-time order; a task whose next due time is not later than the one being run (Wait(0))
// waits for the next frame, so no task can spin inside one frame. A task runs at most kMaxRunsPerFrame
// times in one RunDue: a repeating call that has fallen further behind than that (a period far shorter
// than a frame) drops the calls it missed and keeps its beat from the next one due; a sequence with
// waits that short goes on in the next frame.
#pragma once

#include <cstdint>
#include <functional>
#include <queue>
#include <unordered_map>
#include <vector>

#include "platform/core/Sequence.h"

namespace tr {

class Scheduler {
 public:
  using Owner = const void*;
  static constexpr int kMaxRunsPerFrame = 10;

  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  // Starts `sequence`: its first step runs before this returns.
  TaskHandle Start(Owner owner, Sequence sequence);
  // Calls `call` after `delay` seconds; with period > 0 again every `period` seconds until cancelled.
  TaskHandle Schedule(Owner owner, double delay, double period, std::function<void()> call);

  // Stops a task; a stopped sequence never resumes. Stopping a finished or unknown task does nothing.
  void Cancel(TaskHandle task);
  void CancelOwnedBy(Owner owner);
  bool IsRunning(TaskHandle task) const;

  // The game time that new waits count from outside of RunDue.
  void SetClock(double now) { clock_ = now; }
  double clock() const { return clock_; }

  // Runs every task due at or before `now`, in due order.
  void RunDue(double now);

  std::size_t taskCount() const { return tasks_.size(); }

  // Used by Wait.
  void ResumeAfter(std::uint64_t taskId, double seconds);

 private:
  struct Task {
    Owner owner = nullptr;
    Sequence::Handle coroutine;
    std::function<void()> call;
    double period = -1.0;
    double due = 0.0;
    std::uint64_t ticket = 0;  // matches the queue entry that is current for this task
    bool running = false;
    bool cancelled = false;
    std::uint64_t pass = 0;  // the RunDue that runsThisPass counts for
    int runsThisPass = 0;
  };
  struct Entry {
    double due;
    std::uint64_t order;
    std::uint64_t taskId;
    std::uint64_t ticket;
    bool operator>(const Entry& o) const { return due != o.due ? due > o.due : order > o.order; }
  };

  void Enqueue(std::uint64_t id, Task& task, double due, bool nextFrame);
  void Resume(std::uint64_t id);
  void Finish(std::uint64_t id);
  // Moves a task that ran kMaxRunsPerFrame times in this RunDue on to a later frame.
  void PutOff(std::uint64_t id, Task& task, double now);
  double TimeBase() const { return runningDue_ >= 0.0 ? runningDue_ : clock_; }

  std::unordered_map<std::uint64_t, Task> tasks_;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue_;
  std::vector<Entry> nextFrame_;
  std::uint64_t nextId_ = 1;
  std::uint64_t nextOrder_ = 1;
  double clock_ = 0.0;
  double runningDue_ = -1.0;
  std::uint64_t pass_ = 0;
};

}  // namespace tr
