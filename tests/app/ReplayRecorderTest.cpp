// What the recorder writes for the inputs that reach the game: each outermost input once, named so that the
// player finds the same object again.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "TumblerunProcess.h"
#include "app/ReplayRecorder.h"
#include "platform/ui/Button.h"
#include "support/GameFixture.h"

namespace tr {
namespace {

// Clicks another button whenever the one it listens to is clicked, as a binding in the data could.
struct ClickForwarder {
  Button* next = nullptr;
  void Forward() { next->Click(); }
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class ReplayRecorderTest : public GameFixture {
 protected:
  Button& AddButton(const std::string& name, Transform* parent) {
    SceneObject& o = world().CreateObject(name, parent);
    Button& b = o.AddComponent<Button>();
    return b;
  }
};

TEST_F(ReplayRecorderTest, WritesEachOutermostInputOnceWithAPathThatFindsItAgain) {
  testing::ScratchFolder dir;
  SceneObject& panel = world().CreateObject("Panel");
  Button& first = AddButton("Twin", &panel.transform());
  Button& second = AddButton("Twin", &panel.transform());
  Button& forwarded = AddButton("Forwarded", &panel.transform());
  world().RunCreation(panel);
  ClickForwarder forwarder{&forwarded};
  const Subscription forwarding = first.clicked.Subscribe(&forwarder, &ClickForwarder::Forward);

  std::string error;
  ReplayHeader header;
  header.build = "test";
  auto recorder = ReplayRecorder::Create(dir / "r.jsonl", header, error);
  ASSERT_TRUE(recorder) << error;
  recorder->Attach(engine());

  Frames(2);
  first.Click();  // and, while it is handled, `forwarded`: that one follows from the first
  second.Click();
  recorder->AfterFrame();
  forwarded.Click();  // on its own: an input of its own, after the frame
  recorder->Finish();
  forwarded.Click();  // after the end: not recorded

  const std::vector<std::string> lines = Lines(testing::ReadText(dir / "r.jsonl"));
  ASSERT_EQ(lines.size(), 5u) << testing::ReadText(dir / "r.jsonl");
  const std::uint64_t steps = world().time().physicsSteps;
  const std::string at = "{\"step\":" + std::to_string(steps) + ",\"frame\":2,\"phase\":";
  EXPECT_EQ(lines[1], at + "\"frame\",\"button\":\"Panel/Twin\"}");
  EXPECT_EQ(lines[2], at + "\"frame\",\"button\":\"Panel/Twin\",\"index\":1}");
  EXPECT_EQ(lines[3], at + "\"after\",\"button\":\"Panel/Forwarded\"}");
  EXPECT_EQ(lines[4], at + "\"after\",\"end\":true}");
  EXPECT_EQ(world().service<InputObserver>(), nullptr) << "a finished recorder lets the world go";
}

}  // namespace
}  // namespace tr
