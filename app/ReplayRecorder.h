// ReplayRecorder: writes a session's recording as it is played (--record). The header goes out at once,
// then one line per input the world's InputObserver hears, each flushed, so that a crash leaves a file that
// replays up to it; Finish() writes the end line. It only listens: the session plays as it would without it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/ReplayFile.h"
#include "platform/ui/InputObserver.h"

namespace tr {

class SceneObject;
class World;

class ReplayRecorder final : public InputObserver {
  struct Token {
    explicit Token() = default;
  };

 public:
  // Creates (or empties) `file` and writes the header; nullptr with `error` when it cannot be written.
  static std::unique_ptr<ReplayRecorder> Create(const std::filesystem::path& file, const ReplayHeader& header,
                                                std::string& error);

  // Becomes the world's InputObserver; the world must outlive the recording (or Finish come first).
  void Attach(World& world);
  // The loop has run a frame: inputs from now until the next frame are marked as between frames.
  void AfterFrame();
  // The end line (once), and the world is let go.
  void Finish();

  void OnTouch(bool down) override;
  void OnButtonClick(const Button& button) override;
  void OnTextEdited(const TextField& field) override;
  void OnInputHandled() override;

  ReplayRecorder(Token, std::ofstream out) : out_(std::move(out)) {}

 private:
  ReplayEvent Now(ReplayEvent::Kind kind) const;
  void Write(const ReplayEvent& event);

  std::ofstream out_;
  World* world_ = nullptr;           // not owned
  std::uint64_t frameDone_ = 0;      // the frame the loop last finished (0: none yet)
  int handling_ = 0;                 // inputs being handled now: one reported inside another is not written
  bool finished_ = false;
};

// The names of an object's root, its parents and its own, joined by '/': how a recording names a button or a
// field (with, when names repeat, its place among the same-path ones: ReplayEvent::index).
std::string ObjectPath(const SceneObject& object);

}  // namespace tr
