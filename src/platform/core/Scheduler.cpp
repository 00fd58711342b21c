/*
 * Keeps timed tasks in a map by id and runs them from a queue ordered by due time, equal times in
 * the order queued. RunDue pops an entry and calls Resume, which runs one step and then Finish,
 * where a repeating call is queued again and an ended task is dropped. A sequence queues itself
 * again mid-step, through Wait and ResumeAfter. Cancelling leaves queue entries behind, which
 * RunDue skips.
 */
#include "platform/core/Scheduler.h"

#include <cmath>
#include <cstdio>
#include <exception>

namespace tr {

void Sequence::promise_type::unhandled_exception() {
  // A failing sequence ends; the frame goes on.
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "error: a timed sequence ended with an exception: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "error: a timed sequence ended with an unknown exception\n");
  }
}

void Wait::await_suspend(Sequence::Handle h) const {
  h.promise().scheduler->ResumeAfter(h.promise().taskId, static_cast<double>(seconds));
}

Scheduler::~Scheduler() {
  for (auto& [id, task] : tasks_) {
    if (task.coroutine) task.coroutine.destroy();
  }
}

TaskHandle Scheduler::Start(Owner owner, Sequence sequence) {
  Sequence::Handle h = sequence.Release();
  if (!h) return {};
  const std::uint64_t id = nextId_++;
  // Both must be set before the first step, which may already reach a Wait that reads them.
  h.promise().scheduler = this;
  h.promise().taskId = id;
  Task& task = tasks_[id];
  task.owner = owner;
  task.coroutine = h;
  // Waits in the first step count from here: started by a task due at 2.0 in a frame at 2.5, a
  // Wait of 0.25 falls due at 2.25, still within that frame.
  task.due = TimeBase();
  Resume(id);
  return IsRunning(TaskHandle{id}) ? TaskHandle{id} : TaskHandle{id};
}

TaskHandle Scheduler::Schedule(Owner owner, double delay, double period, std::function<void()> call) {
  const std::uint64_t id = nextId_++;
  Task& task = tasks_[id];
  task.owner = owner;
  task.call = std::move(call);
  task.period = period;
  const double base = TimeBase();
  Enqueue(id, task, base + delay, delay <= 0.0 && runningDue_ >= 0.0);
  return TaskHandle{id};
}

void Scheduler::Cancel(TaskHandle handle) {
  auto it = tasks_.find(handle.id);
  if (it == tasks_.end()) return;
  // A coroutine may be destroyed only while suspended, so a task cancelled during its own step is
  // just flagged, and Finish destroys it.
  if (it->second.running) {
    it->second.cancelled = true;  // finished once its current step returns
    return;
  }
  if (it->second.coroutine) it->second.coroutine.destroy();
  tasks_.erase(it);
}

void Scheduler::CancelOwnedBy(Owner owner) {
  // Cancel erases from tasks_, which would break a loop over the map, so the ids are gathered
  // first.
  std::vector<std::uint64_t> ids;
  for (const auto& [id, task] : tasks_) {
    if (task.owner == owner) ids.push_back(id);
  }
  for (std::uint64_t id : ids) Cancel(TaskHandle{id});
}

bool Scheduler::IsRunning(TaskHandle handle) const {
  auto it = tasks_.find(handle.id);
  return it != tasks_.end() && !it->second.cancelled;
}

void Scheduler::ResumeAfter(std::uint64_t taskId, double seconds) {
  auto it = tasks_.find(taskId);
  if (it == tasks_.end()) return;
  const double base = TimeBase();
  Enqueue(taskId, it->second, base + seconds, seconds <= 0.0);
}

void Scheduler::Enqueue(std::uint64_t id, Task& task, double due, bool nextFrame) {
  task.due = due;
  task.ticket = nextOrder_++;
  const Entry entry{due, task.ticket, id, task.ticket};
  if (nextFrame) {
    nextFrame_.push_back(entry);
  } else {
    queue_.push(entry);
  }
}

void Scheduler::Resume(std::uint64_t id) {
  auto it = tasks_.find(id);
  if (it == tasks_.end()) return;
  Task& task = it->second;
  // Steps nest when a running task starts a sequence; restoring the outer due time keeps the outer
  // task's later waits on its own timing.
  const double savedDue = runningDue_;
  runningDue_ = task.due;
  task.running = true;
  if (task.coroutine) {
    task.coroutine.resume();
  } else if (task.call) {
    // The call may schedule or cancel tasks (rehashing the map): keep the function alive on the stack.
    const std::function<void()> call = task.call;
    try {
      call();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "error: a scheduled call failed: %s\n", e.what());
    }
  }
  runningDue_ = savedDue;
  Finish(id);
}

void Scheduler::Finish(std::uint64_t id) {
  auto it = tasks_.find(id);
  if (it == tasks_.end()) return;
  Task& task = it->second;
  task.running = false;
  bool done = task.cancelled;
  if (task.coroutine) {
    done = done || task.coroutine.done();
  } else if (!done) {
    if (task.period > 0.0) {
      // Counts from the due time, not the frame's: due at 1.0 with period 0.5 and run at 1.2, it
      // comes next at 1.5.
      Enqueue(id, task, task.due + task.period, false);
    } else {
      done = true;
    }
  }
  if (done) {
    if (task.coroutine) task.coroutine.destroy();
    tasks_.erase(it);
  }
}

void Scheduler::PutOff(std::uint64_t id, Task& task, double now) {
  double due = task.due;
  // Due 3.5, period 0.25, now 5.1: floor(6.4) + 1 = 7 periods, so the next due time is 5.25.
  if (task.call && task.period > 0.0) {
    // The first beat after now; with a period too small to move the time at all, the next frame.
    due += task.period * (std::floor((now - due) / task.period) + 1.0);
    if (!(due > now)) due = now;
  }
  // A due time not later than now has to bypass the queue, or the loop in RunDue would pop it
  // again at once.
  Enqueue(id, task, due, !(due > now));
}

void Scheduler::RunDue(double now) {
  clock_ = now;
  ++pass_;
  // Only entries left from before this call join the queue; those added to nextFrame_ while the
  // loop runs wait for the next call.
  for (const Entry& e : nextFrame_) queue_.push(e);
  nextFrame_.clear();
  while (!queue_.empty() && queue_.top().due <= now) {
    const Entry entry = queue_.top();
    queue_.pop();
    auto it = tasks_.find(entry.taskId);
    if (it == tasks_.end() || it->second.ticket != entry.ticket || it->second.cancelled) continue;
    Task& task = it->second;
    if (task.pass != pass_) {
      task.pass = pass_;
      task.runsThisPass = 0;
    }
    if (++task.runsThisPass > kMaxRunsPerFrame) {
      PutOff(entry.taskId, task, now);
      continue;
    }
    Resume(entry.taskId);
  }
}

}  // namespace tr
