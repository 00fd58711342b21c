// StartCountdown: the big 3-2-1-GO over the start of a match, each number popping in with a beep. It reads
// the match's state and never changes it: play starts when the match controller says so, and GO shows then.
#pragma once

#include <memory>

#include "platform/audio/AudioAssets.h"
#include "platform/data/ComponentRegistry.h"

namespace tr {

class Text;

class StartCountdown : public Component {
 public:
  Ref<Text> label;                              // the number; empty while nothing counts
  std::shared_ptr<const AudioClipFile> beep;    // on 3, 2 and 1
  std::shared_ptr<const AudioClipFile> goBeep;  // on GO
  float countdown = 3.0f;                       // s from the match's first frame to the start of play
  float goShownFor = 0.8f;                      // s GO stays up
  Color numberColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color goColor{0.42f, 0.95f, 0.55f, 1.0f};

  static void Describe(TypeBuilder<StartCountdown>& t);

  // What the label says now: "3", "2", "1", "GO" or "".
  const std::string& shown() const;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void Show(int number, float age);
  void Beep(const std::shared_ptr<const AudioClipFile>& clip);

  double startedAt_ = -1.0;
  double goAt_ = -1.0;
  int lastNumber_ = 0;  // the number last beeped, 0 before the first and after GO
};

}  // namespace tr
