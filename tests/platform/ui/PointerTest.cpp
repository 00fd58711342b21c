/*
 * Checks how presses and releases travel from the window to buttons and touch surfaces. The
 * scene's bindings write short words such as "play", "down" and "up", and Notes returns them in
 * order, so most tests compare that whole history. A press belongs to the topmost object under it,
 * and the release goes back to that same object wherever it happens. Events can be applied at once
 * or queued until the engine runs a frame. Clicks can also come from code or by operation name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiSceneFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerSurface.h"

namespace tr {
namespace {

using Lines = std::vector<std::string>;

// Window pixels at the reference size (540×960) of the things in scenes/input.json.
constexpr glm::vec2 kPlay{180, 750};      // on the Play button, beside its icon
constexpr glm::vec2 kPlayIcon{270, 780};  // on the icon child of the Play button
constexpr glm::vec2 kLocked{270, 880};    // a button that is not interactable
constexpr glm::vec2 kBlocker{270, 480};   // an image with no handler
constexpr glm::vec2 kOpen{100, 100};      // only the touch surface

class PointerTest : public UiSceneFixture {
 protected:
  void SetUp() override { Load("scenes/input.json"); }
};

TEST_F(PointerTest, ButtonClickFiresItsBindingWithItsArgumentAndShowsPressedMeanwhile) {
  Button& play = Get<Button>("Play");
  ui->PointerDown(kPlay);
  EXPECT_TRUE(play.pressed());
  EXPECT_TRUE(Notes().empty()) << "a click happens on release";
  ui->PointerUp(kPlay);
  EXPECT_FALSE(play.pressed());
  EXPECT_EQ(Notes(), Lines{"play"});

  Tap(kPlayIcon);
  EXPECT_EQ(Notes(), (Lines{"play", "play"})) << "a tap on a child of the button clicks it";
}

TEST_F(PointerTest, NoClickWhenReleasedOutsideOrPressedElsewhere) {
  Button& play = Get<Button>("Play");
  ui->PointerDown(kPlay);
  // The surface under kOpen hears nothing of this release, as the press was never its own. The
  // button merely stops showing pressed.
  ui->PointerUp(kOpen);
  EXPECT_FALSE(play.pressed());
  EXPECT_TRUE(Notes().empty());

  ui->PointerDown(kOpen);  // the touch surface takes this one
  // The release lands on Play but goes to the surface that took the press, so it gives "up" and no
  // click.
  ui->PointerUp(kPlay);
  EXPECT_EQ(Notes(), (Lines{"down", "up"}));
}

TEST_F(PointerTest, TouchSurfaceGetsDownThenUpEvenWhenTheFingerEndsOverAButton) {
  ui->PointerDown(kOpen);
  EXPECT_EQ(Notes(), Lines{"down"});
  EXPECT_TRUE(Get<PointerSurface>("Touch").held());
  ui->PointerUp(kPlay);
  EXPECT_EQ(Notes(), (Lines{"down", "up"}));
  EXPECT_FALSE(Get<Button>("Play").pressed());
  ui->PointerUp(kOpen);
  EXPECT_EQ(Notes(), (Lines{"down", "up"})) << "an up without a down does nothing";
}

TEST_F(PointerTest, WhatLiesOnTopTakesThePointer) {
  Tap(kLocked);
  Tap(kBlocker);
  EXPECT_TRUE(Notes().empty()) << "a locked button and a plain image both hide the surface below";
  // Click reports whether it fired, so code can't trigger a button that a user can't.
  EXPECT_FALSE(Get<Button>("Locked").Click());

  EXPECT_EQ(ui->ObjectAt(kPlay), &Object("Play"));
  Object("Overlay").SetActive(true);  // the higher sortOrder canvas covers the Play button
  EXPECT_EQ(ui->ObjectAt(kPlay), &Object("Close"));
  Tap(kPlay);
  EXPECT_EQ(Notes(), Lines{"close"});

  Object("Overlay").SetActive(false);
  Object("Play").SetActive(false);
  Tap(kPlay);
  // Notes accumulate through the test. With Play inactive, the same point falls through to the
  // touch surface, which adds "down" and "up".
  EXPECT_EQ(Notes(), (Lines{"close", "down", "up"})) << "hidden things are not hit";
}

TEST_F(PointerTest, ASecondDownWithoutAnUpEndsTheFirstPressWithoutAClick) {
  ui->PointerDown(kOpen);
  // Pressing Play first releases the surface, which adds "up". The third press then drops Play's
  // press in the same way, but a button abandoned like this must not add "play".
  ui->PointerDown(kPlay);
  EXPECT_EQ(Notes(), (Lines{"down", "up"}));
  ui->PointerDown(kOpen);
  EXPECT_FALSE(Get<Button>("Play").pressed());
  ui->PointerUp(kOpen);
  EXPECT_EQ(Notes(), (Lines{"down", "up", "down", "up"}));
}

TEST_F(PointerTest, QueuedEventsWaitForTheFrameAndApplyInArrivalOrder) {
  ui->QueuePointerDown(kPlay);
  ui->QueuePointerUp(kOpen);  // dragged off: no click
  ui->QueuePointerDown(kPlay);
  ui->QueuePointerUp(kPlay);
  EXPECT_TRUE(Notes().empty());
  // One frame applies all four events. The first pair ends away from the button and the second on
  // it, so a single "play" shows that the pairs were kept apart and in order.
  ASSERT_TRUE(engine.RunFrame(1.0f / 60.0f));
  EXPECT_EQ(Notes(), Lines{"play"});
  EXPECT_EQ(ui->queuedCount(), 0u);
}

TEST_F(PointerTest, ClickFromCodeFiresBindingsAndTheNotification) {
  struct Listener {
    int clicks = 0;
    void OnClick() { ++clicks; }
  } listener;
  Button& play = Get<Button>("Play");
  // Declared after the listener, so it is destroyed before the object it was subscribed with.
  const Subscription subscription = play.clicked.Subscribe(&listener, &Listener::OnClick);
  EXPECT_TRUE(play.Click());
  EXPECT_EQ(Notes(), Lines{"play"});
  EXPECT_EQ(listener.clicks, 1);

  play.SetInteractable(false);
  EXPECT_FALSE(play.Click());
  // Neither the refused Click nor a real tap reaches the listener, so its count stays at 1.
  Tap(kPlay);
  EXPECT_EQ(listener.clicks, 1);
}

TEST_F(PointerTest, ButtonsAndSurfacesRespondToTheirDataOperations) {
  const ComponentRegistry& registry = engine.registry();
  EXPECT_TRUE(registry.Invoke(Get<Button>("Play"), "Click", {}));
  // Only the down operation is invoked, so no "up" follows it.
  EXPECT_TRUE(registry.Invoke(Get<PointerSurface>("Touch"), "PointerDown", {}));
  EXPECT_EQ(Notes(), (Lines{"play", "down"}));
}

}  // namespace
}  // namespace tr
