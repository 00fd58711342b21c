// ReplayRecorder: writes a session's recording as it is played (--record). The header goes out at once,
// then one line per input the world's InputObserver hears (an input the game makes while handling another
// is left out: it follows from that one) and, for a window's session, one line per frame with its length;
// each line is flushed, so that a crash leaves a file that replays up to it. Finish() writes the end line.
// It only listens: the session plays as it would without it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/ReplayFile.h"
#include "platform/ui/InputObserver.h"

namespace tr {

class Engine;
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

  // Becomes the world's InputObserver and marks the end of each frame's input phase. The recorder must
  // outlive the engine's frames (or Finish come first).
  void Attach(Engine& engine);
  // The loop has run a frame: its length goes out (a window's session), and inputs from now until the next
  // frame are marked as after it.
  void AfterFrame();
  // The end line (once), and the world is let go.
  void Finish();

  void OnTouch(bool down) override;
  void OnButtonClick(const Button& button) override;
  void OnTextEdited(const TextField& field) override;
  void OnSceneRequest(int buildIndex) override;
  void OnInputHandled() override;

  ReplayRecorder(Token, std::ofstream out, bool writeFrames) : out_(std::move(out)), writeFrames_(writeFrames) {}

 private:
  ReplayEvent Now(ReplayEvent::Kind kind) const;
  void Record(const ReplayEvent& event);
  void WriteLine(const std::string& line);

  std::ofstream out_;
  bool writeFrames_ = false;     // a window's frames have measured lengths, which a replay needs
  World* world_ = nullptr;       // not owned
  std::uint64_t frameDone_ = 0;  // the frame the loop last finished (0: none yet)
  std::uint64_t inputDone_ = 0;  // the last frame whose input phase is over
  int handling_ = 0;             // touches, clicks and edits being handled now
  bool finished_ = false;
};

// The names of an object's root, its parents and its own, joined by '/': how a recording names a button or a
// field (with, when names repeat, its place among the same-path ones: ReplayEvent::index).
std::string ObjectPath(const SceneObject& object);

}  // namespace tr
