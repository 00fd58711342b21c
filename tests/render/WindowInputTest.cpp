// What the window's input does to the real game: fingers merged into one touch surface, taps on buttons
// and ads, typing the name, Escape, and pausing while the window is away. Events are made the way the
// window makes them (a TouchTracker for the contacts), then fed to WindowInput; no display is needed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/WindowInput.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/graphics/AdOverlay.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/TouchTracker.h"
#include "runners/CharacterController.h"
#include "support/GameFixture.h"

namespace tr {
namespace {

class WindowInputTest : public GameFixture {
 protected:
  void Feed(const std::vector<InputEvent>& events) {
    for (const InputEvent& e : events) input_.Handle(e);
    pending_.clear();
  }
  void FingerDown(std::int64_t id, glm::vec2 at) {
    tracker_.Down(InputSource::Finger, id, at, pending_);
    Feed(pending_);
  }
  void FingerUp(std::int64_t id, glm::vec2 at) {
    tracker_.Up(InputSource::Finger, id, at, pending_);
    Feed(pending_);
  }
  void Tap(glm::vec2 at) {
    FingerDown(99, at);
    FingerUp(99, at);
  }
  void Send(InputEventType type, InputKey key = InputKey::None, std::string text = {}) {
    InputEvent e;
    e.type = type;
    e.key = key;
    e.text = std::move(text);
    input_.Handle(e);
  }
  // The centre of an interface object's rect, as drawn now.
  glm::vec2 CentreOf(const std::string& objectName) {
    for (const UiDrawItem& item : ui().DrawList()) {
      if (item.component->object().name() == objectName) return item.rect.center();
    }
    ADD_FAILURE() << objectName << " is not drawn";
    return glm::vec2(0.0f);
  }
  UiSystem& ui() { return *world().service<UiSystem>(); }
  void StartRace() {
    LoadScene(1);
    Simulate(3.2f);  // the countdown
    ASSERT_EQ(match()->gameState, GameState::Gameplay);
  }

  WindowInput input_{engine()};
  TouchTracker tracker_;
  std::vector<InputEvent> pending_;
};

TEST_F(WindowInputTest, TheRunnerRunsUntilTheLastFingerLifts) {
  StartRace();
  FingerDown(1, {100.0f, 500.0f});
  FingerDown(2, {400.0f, 600.0f});
  Frames(1);
  EXPECT_GT(Player()->targetSpeed, 0.0f);
  FingerUp(1, {100.0f, 500.0f});
  Frames(1);
  EXPECT_GT(Player()->targetSpeed, 0.0f) << "one finger is still down";
  FingerUp(2, {400.0f, 600.0f});
  Frames(1);
  EXPECT_FLOAT_EQ(Player()->targetSpeed, 0.0f);
}

TEST_F(WindowInputTest, LosingFocusLiftsTheFingersAndPausesTheSound) {
  StartRace();
  FingerDown(1, {270.0f, 500.0f});
  Frames(1);
  ASSERT_GT(Player()->targetSpeed, 0.0f);
  // What the window sends when focus goes: every contact lifted, then the focus event.
  tracker_.LiftAll(pending_);
  Feed(pending_);
  Send(InputEventType::FocusLost);
  EXPECT_TRUE(input_.paused());
  EXPECT_TRUE(Audio(world())->paused());
  Send(InputEventType::FocusGained);
  EXPECT_FALSE(input_.paused());
  EXPECT_FALSE(Audio(world())->paused());
  Frames(1);
  EXPECT_FLOAT_EQ(Player()->targetSpeed, 0.0f);
}

TEST_F(WindowInputTest, AMinimisedWindowPausesUntilItIsRestored) {
  StartRace();
  Send(InputEventType::Minimised);
  EXPECT_TRUE(input_.paused());
  EXPECT_TRUE(input_.minimised());
  Send(InputEventType::Restored);
  EXPECT_FALSE(input_.paused());
  EXPECT_FALSE(input_.minimised());
}

TEST_F(WindowInputTest, AFullScreenAdTakesThePointerAndItsCloseButtonClosesIt) {
  StartRace();
  SimulatedAdNetwork& network = *world().service<SimulatedAdNetwork>();
  // A finger already on the game when the ad opens still comes up in the game.
  FingerDown(1, {270.0f, 500.0f});
  std::shared_ptr<InterstitialAd> ad = network.CreateInterstitial("unit");
  ad->Load(AdRequest());
  Simulate(2.0f);
  ad->Show();
  ASSERT_TRUE(network.TopFullScreenAd());
  FingerUp(1, {270.0f, 500.0f});
  EXPECT_EQ(ui().queuedCount(), 1u);
  ui().DispatchInput();  // no frame: a headless viewer would close the ad at once

  Tap({270.0f, 500.0f});
  EXPECT_EQ(ui().queuedCount(), 0u) << "the ad lies over the game";
  EXPECT_TRUE(network.TopFullScreenAd());
  const PixelRect close = AdOverlay::CloseButtonRect(ui().windowSize());
  Tap({close.x + close.width * 0.5f, close.y + close.height * 0.5f});
  EXPECT_FALSE(network.TopFullScreenAd());
  EXPECT_EQ(ui().queuedCount(), 0u) << "closing the ad is no touch on the game";
}

TEST_F(WindowInputTest, EscapeInALevelGoesBackToTheMenuAndOnTheMenuQuits) {
  LoadScene(1);
  Send(InputEventType::Key, InputKey::Escape);
  Frames(1);
  EXPECT_EQ(world().currentScene(), 0);
  EXPECT_FALSE(input_.quitRequested()) << "Escape in a level only leaves it";
  Send(InputEventType::Key, InputKey::Escape);
  Frames(1);
  EXPECT_EQ(world().currentScene(), 0);
  EXPECT_TRUE(input_.quitRequested()) << "Escape on the menu closes the game";
}

TEST_F(WindowInputTest, TheNameIsTypedIntoTheFieldAndSavedOnEnter) {
  LoadScene(0);
  Frames(1);
  TextField* field = world().FindComponentOfType<TextField>();
  ASSERT_NE(field, nullptr);
  Tap(CentreOf(field->object().name()));
  Frames(1);
  ASSERT_TRUE(field->editing());
  EXPECT_TRUE(ui().wantsTextInput()) << "the window turns text input on";
  const std::string before = field->text;
  Send(InputEventType::Text, InputKey::None, "Zoë");
  Send(InputEventType::Key, InputKey::Backspace);
  Send(InputEventType::Key, InputKey::Enter);
  Frames(1);
  EXPECT_FALSE(field->editing());
  EXPECT_EQ(field->text, before + "Zo");
  EXPECT_EQ(prefs().GetText("playerName"), before + "Zo");
}

// The whole road with the mouse: Start in the menu, the race held and released like a player would,
// the results, and Menu back to where it began.
TEST_F(WindowInputTest, ARaceIsPlayedWithTheMouseFromTheMenuToTheResultsAndBack) {
  LoadScene(0);
  Simulate(0.5f);
  const auto click = [&](const std::string& button) {
    const glm::vec2 at = CentreOf(button);
    tracker_.Down(InputSource::Mouse, 0, at, pending_);
    tracker_.Up(InputSource::Mouse, 0, at, pending_);
    Feed(pending_);
  };
  click("Start Button");
  ASSERT_TRUE(RunUntil([&] { return world().currentScene() >= 1 && world().currentScene() <= 6 && match(); }, 3.0f));
  const glm::vec2 middle = glm::vec2(ui().windowSize()) * 0.5f;
  ASSERT_TRUE(RunUntil([&] { return match()->gameState == GameState::Gameplay; }, 5.0f));
  // Press and hold; a runner put back on its lane waits for a fresh press, so press again now and then.
  ASSERT_TRUE(RunUntil(
      [&] {
        if (match()->resultsShown()) return true;
        if (world().time().frameCount % 60 == 0) {
          tracker_.Up(InputSource::Mouse, 0, middle, pending_);
          tracker_.Down(InputSource::Mouse, 0, middle, pending_);
          Feed(pending_);
        }
        return false;
      },
      150.0f));
  tracker_.Up(InputSource::Mouse, 0, middle, pending_);
  Feed(pending_);
  EXPECT_GT(Player()->distanceTravelled, 100.0f) << "the mouse made the player's runner run";
  Simulate(1.5f);  // the results open
  click("Menu Button");
  ASSERT_TRUE(RunUntil([&] { return world().currentScene() == 0; }, 3.0f));
}

TEST_F(WindowInputTest, AReplayShutsThePlayerOut) {
  WindowInput replaying(engine(), WindowInputSettings{false, true});
  StartRace();
  std::vector<InputEvent> events;
  tracker_.Down(InputSource::Mouse, 0, {270.0f, 500.0f}, events);
  for (const InputEvent& e : events) replaying.Handle(e);
  InputEvent typed;
  typed.type = InputEventType::Text;
  typed.text = "x";
  replaying.Handle(typed);
  EXPECT_EQ(ui().queuedCount(), 0u);
  InputEvent f3;
  f3.type = InputEventType::Key;
  f3.key = InputKey::F3;
  replaying.Handle(f3);
  EXPECT_TRUE(replaying.overlayShown()) << "the overlay is the watcher's, not the game's";
}

}  // namespace
}  // namespace tr
