/*
 * Drives a TouchTracker directly with presses, moves and releases, and checks the events it
 * appends. Contacts from fingers, the mouse and the keyboard share one surface: the first one down
 * presses it and the last one up releases it. A Tap is judged for each contact by how far it
 * travelled, so it can come without a release. Most tests go through Step, which gives each call
 * an empty list and keeps the result for closer checks, while the tracker carries its contacts
 * from step to step.
 */
#include "platform/window/TouchTracker.h"

#include <gtest/gtest.h>

#include <vector>

namespace tr {
namespace {

using Type = InputEventType;

// Reduces events to their types, so that a whole sequence, order included, can be compared in one
// expectation.
std::vector<Type> Types(const std::vector<InputEvent>& events) {
  std::vector<Type> types;
  for (const InputEvent& e : events) types.push_back(e.type);
  return types;
}

class TouchTrackerTest : public testing::Test {
 protected:
  // Runs one call and returns the event types it produced.
  template <typename F>
  std::vector<Type> Step(F&& call) {
    // A fresh list for each call means the types returned belong to that call alone, even though
    // tracker_ remembers the earlier ones.
    std::vector<InputEvent> out;
    call(out);
    last_ = out;
    return Types(out);
  }
  TouchTracker tracker_;
  // The full events of the latest Step, for checking position and source. The next Step overwrites
  // them.
  std::vector<InputEvent> last_;
};

TEST_F(TouchTrackerTest, FirstContactPressesAndLastOneReleases) {
  EXPECT_EQ(Step([&](auto& out) {
              tracker_.Down(InputSource::Finger, 7, {10, 10}, out);
            }),
            std::vector<Type>{Type::PointerDown});
  EXPECT_EQ(last_[0].position, glm::vec2(10, 10));
  EXPECT_EQ(last_[0].source, InputSource::Finger);
  EXPECT_TRUE(Step([&](auto& out) { tracker_.Down(InputSource::Mouse, 0, {50, 50}, out); }).empty());
  EXPECT_TRUE(Step([&](auto& out) { tracker_.Down(InputSource::Keyboard, 0, {}, out); }).empty());
  EXPECT_EQ(tracker_.ContactCount(), 3u);

  // Lifting any but the last gives taps at most, never a release of the surface.
  EXPECT_EQ(Step([&](auto& out) { tracker_.Up(InputSource::Finger, 7, {12, 10}, out); }), std::vector<Type>{Type::Tap});
  // The keyboard contact ends silently: the mouse is still down, so there is no release, and keys
  // do not tap.
  EXPECT_TRUE(Step([&](auto& out) { tracker_.Up(InputSource::Keyboard, 0, {}, out); }).empty());
  EXPECT_TRUE(tracker_.Held());
  // The last contact gives PointerUp first and then its Tap, an order the comparison depends on.
  EXPECT_EQ(Step([&](auto& out) {
              tracker_.Up(InputSource::Mouse, 0, {50, 50}, out);
            }),
            (std::vector<Type>{Type::PointerUp, Type::Tap}));
  EXPECT_FALSE(tracker_.Held());
}

TEST_F(TouchTrackerTest, RepeatedDownsAndUnknownUpsChangeNothing) {
  Step([&](auto& out) { tracker_.Down(InputSource::Mouse, 0, {5, 5}, out); });
  // A second Down for a contact already held must not add another, or a single Up would leave the
  // surface pressed.
  EXPECT_TRUE(Step([&](auto& out) { tracker_.Down(InputSource::Mouse, 0, {5, 5}, out); }).empty());
  EXPECT_TRUE(Step([&](auto& out) { tracker_.Up(InputSource::Finger, 3, {5, 5}, out); }).empty());
  EXPECT_EQ(tracker_.ContactCount(), 1u);
  // The same id from another source is another contact.
  EXPECT_TRUE(Step([&](auto& out) { tracker_.Down(InputSource::Finger, 0, {5, 5}, out); }).empty());
  EXPECT_EQ(tracker_.ContactCount(), 2u);
}

TEST_F(TouchTrackerTest, LiftAllReleasesOnceWithoutTapsAndLateUpsAreIgnored) {
  Step([&](auto& out) { tracker_.Down(InputSource::Finger, 1, {10, 10}, out); });
  Step([&](auto& out) { tracker_.Down(InputSource::Finger, 2, {30, 10}, out); });
  // Two fingers are down, but the surface was pressed once and so is released once. Neither finger
  // gives a Tap, although neither moved.
  EXPECT_EQ(Step([&](auto& out) { tracker_.LiftAll(out); }), std::vector<Type>{Type::PointerUp});
  EXPECT_FALSE(tracker_.Held());
  EXPECT_TRUE(Step([&](auto& out) { tracker_.LiftAll(out); }).empty());
  // The real releases arrive after focus came back: nothing more happens.
  EXPECT_TRUE(Step([&](auto& out) { tracker_.Up(InputSource::Finger, 1, {10, 10}, out); }).empty());
  EXPECT_TRUE(Step([&](auto& out) { tracker_.Up(InputSource::Finger, 2, {30, 10}, out); }).empty());
}

TEST_F(TouchTrackerTest, AContactThatTravelsIsNoTap) {
  struct Case {
    glm::vec2 via;
    glm::vec2 release;
    bool tap;
  };
  const Case cases[] = {
      {{100, 100}, {100, 100}, true},
      {{110, 110}, {105, 100}, true},   // within the 24 px slop
      {{160, 100}, {100, 100}, false},  // went far and came back
      {{100, 100}, {140, 100}, false},  // released far away
  };
  // Each case gets its own tracker, so no contact or travel is left over from the case before.
  for (const Case& c : cases) {
    TouchTracker tracker;
    std::vector<InputEvent> out;
    tracker.Down(InputSource::Finger, 1, {100, 100}, out);
    // The farthest point counts, not just the end. Going via (160, 100) is 60 px from the start
    // and spoils the tap even though the release is back at (100, 100), while (110, 110) is about
    // 14 px away and does not.
    tracker.Move(InputSource::Finger, 1, c.via);
    out.clear();
    tracker.Up(InputSource::Finger, 1, c.release, out);
    const bool tapped = Types(out) == std::vector<Type>{Type::PointerUp, Type::Tap};
    EXPECT_EQ(tapped, c.tap) << "via " << c.via.x << "," << c.via.y << " release " << c.release.x;
    if (tapped) {
      // The tap is reported where the finger lifted, not where it went down.
      EXPECT_EQ(out[1].position, c.release);
    }
  }
}

TEST_F(TouchTrackerTest, KeyPressesReportThePointerPositionAndNeverTap) {
  // A key has no position of its own, so the last hover supplies one: the press reports (33, 44)
  // and not the (0, 0) passed to Down.
  tracker_.Hover({33, 44});
  EXPECT_EQ(Step([&](auto& out) {
              tracker_.Down(InputSource::Keyboard, 0, {0, 0}, out);
            }),
            std::vector<Type>{Type::PointerDown});
  EXPECT_EQ(last_[0].position, glm::vec2(33, 44));
  EXPECT_EQ(Step([&](auto& out) {
              tracker_.Up(InputSource::Keyboard, 0, {0, 0}, out);
            }),
            std::vector<Type>{Type::PointerUp});
}

}  // namespace
}  // namespace tr
