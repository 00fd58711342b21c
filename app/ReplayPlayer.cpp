/*
 * Plays recorded events through one cursor, next_, which two routes move forward. While frames
 * repeat, DeliverAt hands out the events whose frame, step and phase match the present moment;
 * BeforeStep hands out what is left, by step alone. Sharing the cursor keeps the recorded order
 * and plays no event twice. With recorded frame lengths, FrameDelta has to be called before each
 * frame, since it also decides whether that frame counts as a repeat.
 */
#include "app/ReplayPlayer.h"

#include <string>
#include <utility>

#include "app/ReplayInputPhase.h"
#include "app/ReplayRecorder.h"
#include "platform/core/World.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "runners/PlayerInputUI.h"

namespace tr {

namespace {

// Lives on the "Replay" object in the bot's place, so that the inputs the bot made in its OnFrame come back
// at the same point of the frame.
class ReplayDriver final : public Component {
 public:
  explicit ReplayDriver(ReplayPlayer& player) : player_(player) {}

 protected:
  void OnFrame() override { player_.InFrame(); }

 private:
  ReplayPlayer& player_;
};

template <class T>
T* FindByPath(const World& world, const std::string& path, int index) {
  std::vector<T*> all;
  world.FindComponentsOfType(all);
  int seen = 0;
  for (T* c : all) {
    if (ObjectPath(c->object()) != path) continue;
    // Only same-path objects advance the count: with index 1 the first match is passed over and
    // the second returned. Too few matches give nullptr.
    if (seen++ == index) return c;
  }
  return nullptr;
}

}  // namespace

ReplayPlayer::ReplayPlayer(ReplayRecording recording, bool sameFrames, double tail, std::ostream& warnings)
    : recording_(std::move(recording)), sameFrames_(sameFrames), tail_(tail), warnings_(warnings) {}

void ReplayPlayer::Attach(Engine& engine) {
  World& world = engine.world();
  world_ = &world;
  SceneObject& driver = world.CreateObject("Replay");
  driver.AddComponent<ReplayDriver>(*this);
  world.RunCreation(driver);
  // Deliver can itself request a scene, and events after that still need the driver's frame call.
  world.KeepAcrossSceneLoads(driver);
  engine.AddSystem(std::make_unique<ReplayInputPhase>([this] { InInput(); }));
  engine.SetBeforePhysicsStep([this](std::uint64_t step) { BeforeStep(step); });
}

float ReplayPlayer::FrameDelta(float measured) {
  // The frame about to run is one past the counter. With firstFrame 1 and three lengths, counter 0
  // picks deltas[0] and counter 2 picks deltas[2]; at 3 the measured length is used. Testing
  // against firstFrame first keeps the unsigned subtraction from wrapping.
  const std::uint64_t frame = world_ ? world_->time().frameCount + 1 : 1;
  const std::vector<float>& deltas = recording_.frameDeltas;
  framesFollowed_ = frame >= recording_.firstFrame && frame - recording_.firstFrame < deltas.size();
  return framesFollowed_ ? deltas[static_cast<std::size_t>(frame - recording_.firstFrame)] : measured;
}

void ReplayPlayer::InInput() { DeliverAt(ReplayEvent::Phase::Input); }
void ReplayPlayer::InFrame() { DeliverAt(ReplayEvent::Phase::Frame); }
void ReplayPlayer::AfterFrame() { DeliverAt(ReplayEvent::Phase::After); }

void ReplayPlayer::DeliverAt(ReplayEvent::Phase phase) {
  if (!world_ || !framesRepeat()) return;
  const GameTime& time = world_->time();
  const std::vector<ReplayEvent>& events = recording_.events;
  while (next_ < events.size()) {
    const ReplayEvent& e = events[next_];
    // The first event that does not match stops the loop, which keeps the order. One without a
    // frame is left to BeforeStep.
    if (!e.frame || *e.frame != time.frameCount || e.step != time.physicsSteps || e.phase != phase) return;
    ++next_;
    Deliver(e);
  }
}

void ReplayPlayer::BeforeStep(std::uint64_t step) {
  // Whatever was recorded before this step and has not been placed by frame lands now, in order.
  const std::vector<ReplayEvent>& events = recording_.events;
  // An event with step 153 waits through the call for step 152 and is played in the one for 153.
  while (next_ < events.size() && events[next_].step <= step) {
    const ReplayEvent& e = events[next_];
    ++next_;
    Deliver(e);
  }
}

bool ReplayPlayer::reachedEnd() const {
  if (next_ < recording_.events.size() || !world_) return false;
  const GameTime& time = world_->time();
  const std::optional<ReplayEvent>& end = recording_.end;
  if (!end) {
    // A crashed window session ends with its last recorded frame; a headless one, `tail` after its last input.
    const std::vector<float>& deltas = recording_.frameDeltas;
    // With firstFrame 1 and three lengths this turns true at frame 3.
    if (!deltas.empty()) return time.frameCount + 1 >= recording_.firstFrame + deltas.size();
    return time.time - lastInputAt_ >= tail_;
  }
  if (time.physicsSteps < end->step) return false;
  // Frame counters are comparable only while frames repeat; otherwise the step count alone
  // decides.
  return !framesRepeat() || !end->frame || time.frameCount >= *end->frame;
}

void ReplayPlayer::Deliver(const ReplayEvent& e) {
  World& world = *world_;
  lastInputAt_ = world.time().time;
  switch (e.kind) {
    case ReplayEvent::Kind::Touch: {
      if (!surface_) surface_ = world.FindComponentOfType<PlayerInputUI>();
      if (PlayerInputUI* surface = surface_.get()) {
        surface->Move(e.down);
      } else {
        Warn(e, "there is no touch surface to press");
      }
      break;
    }
    case ReplayEvent::Kind::Button: {
      Button* button = FindByPath<Button>(world, e.target, e.index);
      if (!button) {
        Warn(e, "the button \"" + e.target + "\" is not there");
      } else if (!button->Click()) {
        Warn(e, "the button \"" + e.target + "\" does not take the click");
      }
      break;
    }
    case ReplayEvent::Kind::TextEdit: {
      TextField* field = FindByPath<TextField>(world, e.target, e.index);
      if (!field) {
        Warn(e, "the text field \"" + e.target + "\" is not there");
        break;
      }
      field->BeginEdit();
      // SetText and EndEdit run only if the edit really started; a refused one is reported
      // instead.
      if (!field->editing()) {
        Warn(e, "the text field \"" + e.target + "\" does not take the edit");
        break;
      }
      field->SetText(e.text);
      field->EndEdit();
      break;
    }
    case ReplayEvent::Kind::Scene: world.RequestSceneLoad(e.scene); break;
    case ReplayEvent::Kind::End: break;
  }
}

void ReplayPlayer::Warn(const ReplayEvent& e, const std::string& what) {
  if (warningsLeft_ <= 0) return;
  warnings_ << "tumblerun: replay: at step " << e.step << " " << what << "; the game no longer follows the recording\n";
  // The tenth mismatch prints its own line and then this one; later ones return at the top.
  if (--warningsLeft_ == 0) warnings_ << "tumblerun: replay: further mismatches are not reported\n";
}

}  // namespace tr
