/*
 * Turns the observer's callbacks into lines of the recording. Each callback has Now stamp the
 * step, frame and phase, the phase coming from two marks that the input-phase system and
 * AfterFrame leave behind. Record then drops what arrives while another input is being handled,
 * which relies on OnInputHandled following each touch, click and edit. Finish writes the end line
 * and detaches from the world.
 */
#include "app/ReplayRecorder.h"

#include <vector>

#include "app/ReplayInputPhase.h"
#include "platform/core/World.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

namespace tr {

namespace {

// Which of the same-path targets this is, counted the way the player looks them up again.
template <class T>
int IndexAmongSamePath(const World& world, const T& target, const std::string& path) {
  std::vector<T*> all;
  world.FindComponentsOfType(all);
  int index = 0;
  for (const T* c : all) {
    // Tested before counting, so the target does not count itself: the third of three same-path
    // buttons gets index 2. FindByPath walks the same list with the same path test, so the two
    // must change together.
    if (c == &target) return index;
    if (ObjectPath(c->object()) == path) ++index;
  }
  return index;
}

}  // namespace

std::string ObjectPath(const SceneObject& object) {
  std::string path = object.name();
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) path = t->object().name() + "/" + path;
  return path;
}

std::unique_ptr<ReplayRecorder> ReplayRecorder::Create(const std::filesystem::path& file, const ReplayHeader& header,
                                                       std::string& error) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = file.string() + ": cannot be written (a missing folder, or no permission)";
    return nullptr;
  }
  // Flushing here makes a failed write show in the check below rather than later in the session.
  out << FormatReplayHeader(header) << '\n' << std::flush;
  if (!out) {
    error = file.string() + ": writing the recording failed";
    return nullptr;
  }
  return std::make_unique<ReplayRecorder>(Token{}, std::move(out), !header.headless);
}

void ReplayRecorder::Attach(Engine& engine) {
  world_ = &engine.world();
  world_->SetService<InputObserver>(this);
  engine.AddSystem(std::make_unique<ReplayInputPhase>([this] {
    // The system stays in the engine after Finish has cleared world_, hence the test.
    if (world_) inputDone_ = world_->time().frameCount;
  }));
}

void ReplayRecorder::AfterFrame() {
  if (!world_) return;
  const GameTime& time = world_->time();
  frameDone_ = time.frameCount;
  if (writeFrames_ && !finished_) WriteLine(FormatReplayFrame(time.frameCount, time.frameDelta));
}

ReplayEvent ReplayRecorder::Now(ReplayEvent::Kind kind) const {
  ReplayEvent e;
  e.kind = kind;
  if (!world_) return e;
  const GameTime& time = world_->time();
  e.step = time.physicsSteps;
  e.frame = time.frameCount;
  // This test has to come first, because after frame 460 both marks hold 460. Within that frame,
  // both are still behind until the input phase ends (Input), then only inputDone_ is 460 (Frame).
  if (time.frameCount == frameDone_) {
    e.phase = ReplayEvent::Phase::After;
  } else if (time.frameCount != inputDone_) {
    e.phase = ReplayEvent::Phase::Input;
  } else {
    e.phase = ReplayEvent::Phase::Frame;
  }
  return e;
}

void ReplayRecorder::Record(const ReplayEvent& event) {
  // An input the game made while handling another replays with that one; only the outermost is written.
  if (finished_ || handling_ > 0) return;
  WriteLine(FormatReplayEvent(event));
}

void ReplayRecorder::WriteLine(const std::string& line) {
  // A full disk shows up as a short file; the session itself goes on.
  out_ << line << '\n' << std::flush;
}

void ReplayRecorder::OnTouch(bool down) {
  ReplayEvent e = Now(ReplayEvent::Kind::Touch);
  e.down = down;
  Record(e);
  // Raised after Record, so the outermost input is written and those nested in it are not.
  ++handling_;
}

void ReplayRecorder::OnButtonClick(const Button& button) {
  ReplayEvent e = Now(ReplayEvent::Kind::Button);
  e.target = ObjectPath(button.object());
  if (world_) e.index = IndexAmongSamePath(*world_, button, e.target);
  Record(e);
  ++handling_;
}

void ReplayRecorder::OnTextEdited(const TextField& field) {
  ReplayEvent e = Now(ReplayEvent::Kind::TextEdit);
  e.target = ObjectPath(field.object());
  if (world_) e.index = IndexAmongSamePath(*world_, field, e.target);
  e.text = field.text;
  Record(e);
  ++handling_;
}

void ReplayRecorder::OnSceneRequest(int buildIndex) {
  ReplayEvent e = Now(ReplayEvent::Kind::Scene);
  e.scene = buildIndex;
  // Does not raise handling_. A request made during a click is dropped, since replaying the click
  // makes it again.
  Record(e);
}

void ReplayRecorder::OnInputHandled() {
  if (handling_ > 0) --handling_;
}

void ReplayRecorder::Finish() {
  if (finished_) return;
  // Lets the end line through Record even in the middle of an input. For the same reason finished_
  // is set only after it, and world_, which Now reads, is cleared last.
  handling_ = 0;
  Record(Now(ReplayEvent::Kind::End));
  finished_ = true;
  // An observer set since Attach is left in place.
  if (world_ && world_->service<InputObserver>() == this) world_->SetService<InputObserver>(nullptr);
  world_ = nullptr;
}

}  // namespace tr
