// Notifications and their subscriptions: every way a subscription ends, raising over a list that changes
// while it is raised, and components whose subscriptions end with their enabled span or their object.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Notification.h"
#include "platform/core/World.h"

namespace tr {
namespace {

using Heard = std::vector<std::string>;

// The name is copied into the handler but the log is held by reference, so the log has to outlive
// every raise that can reach the handler.
std::function<void()> Record(Heard& log, std::string name) {
  return [&log, name] { log.push_back(name); };
}

TEST(Notification, RaisesInSubscriptionOrderWithTheArguments) {
  Notification<const std::string&, int> n;
  Heard log;
  // The returned Subscription is kept in a variable because the handler lasts only as long as it
  // does; a dropped result would end it at once.
  const Subscription a = n.Subscribe([&](const std::string& s, int i) { log.push_back("a " + s + std::to_string(i)); });
  const Subscription b = n.Subscribe([&](const std::string& s, int i) { log.push_back("b " + s + std::to_string(i)); });
  n.Raise("x", 1);
  EXPECT_EQ(log, (Heard{"a x1", "b x1"}));
  EXPECT_EQ(n.subscriberCount(), 2u);
}

TEST(Notification, AMemberOperationIsCalledOnItsObject) {
  struct Counter {
    int heard = 0;
    void Hear(int by) { heard += by; }
  } counter;
  Notification<int> n;
  // The counter is declared before the subscription and so is destroyed after it, which keeps the
  // object valid for as long as the handler can be called.
  const Subscription s = n.Subscribe(&counter, &Counter::Hear);
  n.Raise(2);
  n.Raise(3);
  EXPECT_EQ(counter.heard, 5);
}

// Each way a subscription ends; after it the handler is never called and the list no longer counts it.
TEST(Notification, EveryWayASubscriptionEndsStopsItsHandler) {
  // Each case receives both sides, as most end the subscription and one ends it from the
  // notification. The optional allows a subscription to be destroyed on its own while the test
  // goes on.
  struct Case {
    const char* what;
    std::function<void(Notification<>& n, std::optional<Subscription>& s)> end;
  };
  const Case cases[] = {
      {"reset", [](Notification<>&, std::optional<Subscription>& s) { s->Reset(); }},
      {"destroyed", [](Notification<>&, std::optional<Subscription>& s) { s.reset(); }},
      {"assigned over", [](Notification<>&, std::optional<Subscription>& s) { *s = Subscription{}; }},
      {"moved into one that ends",
       [](Notification<>&, std::optional<Subscription>& s) { Subscription gone = std::move(*s); }},
      {"its notification cleared", [](Notification<>& n, std::optional<Subscription>&) { n.Clear(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Notification<> n;
    Heard log;
    std::optional<Subscription> s = n.Subscribe(Record(log, "heard"));
    // Without this check a subscription that never connected would pass everything below.
    ASSERT_TRUE(s->connected());
    c.end(n, s);
    n.Raise();
    EXPECT_TRUE(log.empty());
    // After the \"destroyed\" case the optional is empty, so it is tested before connected() is
    // asked.
    EXPECT_FALSE(s && s->connected());
    EXPECT_EQ(n.subscriberCount(), 0u);
  }
}

// A crowd of listeners joining and leaving in turn (a thousand runners on one path, some gone before the
// rest arrive): whenever the list is tidied, the ones left are called once each, in the order they joined.
TEST(Notification, ManyListenersComingAndGoingAreHeardInOrder) {
  Notification<> n;
  std::vector<int> heard;
  std::vector<std::optional<Subscription>> subscriptions;
  std::vector<int> expected;
  for (int i = 0; i < 1000; ++i) {
    subscriptions.emplace_back(n.Subscribe([&heard, i] { heard.push_back(i); }));
    // At i = 1 listener 0 leaves, at i = 4 listener 3, and so on up to 996. Listener 999 stays
    // because no i = 1000 follows. That removes 333 and leaves 667.
    if (i % 3 == 1) subscriptions[static_cast<std::size_t>(i - 1)].reset();  // an earlier one leaves
    if (i % 7 == 0 && i > 0) {
      // One joins and leaves at once, as a component enabled and disabled in the same frame.
      Subscription passing = n.Subscribe([&heard] { heard.push_back(-1); });
    }
  }
  for (int i = 0; i < 1000; ++i) {
    // The subscriptions still held give the expected order, since they were stored in the order
    // they joined.
    if (subscriptions[static_cast<std::size_t>(i)]) expected.push_back(i);
  }
  EXPECT_EQ(n.subscriberCount(), expected.size());
  n.Raise();
  EXPECT_EQ(heard, expected);
  for (auto& s : subscriptions) s.reset();
  heard.clear();
  n.Raise();
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(n.subscriberCount(), 0u);
}

TEST(Notification, AMovedSubscriptionKeepsItsHandler) {
  Notification<> n;
  Heard log;
  Subscription first = n.Subscribe(Record(log, "heard"));
  Subscription second = std::move(first);
  EXPECT_FALSE(first.connected());  // NOLINT(bugprone-use-after-move): moved from is empty by design
  EXPECT_TRUE(second.connected());
  n.Raise();
  EXPECT_EQ(log, Heard{"heard"});
}

TEST(Notification, ASubscriptionMayOutliveItsNotification) {
  // Declared outside the block so that it is still there when the notification is gone.
  Subscription s;
  {
    Notification<> n;
    s = n.Subscribe([] {});
    EXPECT_TRUE(s.connected());
  }
  EXPECT_FALSE(s.connected());
  s.Reset();  // harmless
}

TEST(Notification, HandlersEndingDuringARaiseAreNotCalledLaterInIt) {
  Notification<> n;
  Heard log;
  // Declared ahead of the handlers, which capture them by reference and use them only when raised,
  // after both have been assigned.
  Subscription self, later;
  const Subscription first = n.Subscribe([&] {
    log.push_back("first ends later");
    later.Reset();
  });
  self = n.Subscribe([&] {
    log.push_back("self ends itself");
    // Ends the subscription whose handler is running at this moment, so the raise must carry on to
    // the next one after it.
    self.Reset();
  });
  later = n.Subscribe(Record(log, "later"));
  const Subscription last = n.Subscribe(Record(log, "last"));
  n.Raise();
  n.Raise();
  // The first raise logs first, self and last, with later ended before its turn; the second logs
  // first and last only.
  EXPECT_EQ(log, (Heard{"first ends later", "self ends itself", "last", "first ends later", "last"}));
}

TEST(Notification, AHandlerSubscribedDuringARaiseHearsTheNextOne) {
  Notification<> n;
  Heard log;
  std::vector<Subscription> added;
  const Subscription adder = n.Subscribe([&] {
    // Grows the list while it is being walked. The check for empty keeps the second raise from
    // adding another handler.
    if (added.empty()) added.push_back(n.Subscribe(Record(log, "added")));
  });
  n.Raise();
  EXPECT_TRUE(log.empty());
  n.Raise();
  EXPECT_EQ(log, Heard{"added"});
}

TEST(Notification, ARaiseInsideARaiseReachesEveryoneOnce) {
  Notification<int> n;
  Heard log;
  const Subscription a = n.Subscribe([&](int depth) {
    log.push_back("a" + std::to_string(depth));
    // Only the outer raise starts an inner one, which ends the recursion at depth 1.
    if (depth == 0) n.Raise(1);
  });
  const Subscription b = n.Subscribe([&](int depth) { log.push_back("b" + std::to_string(depth)); });
  n.Raise(0);
  // The inner raise runs to its end inside a's handler, so a1 and b1 come before b0, and the outer
  // raise then goes on where it stopped.
  EXPECT_EQ(log, (Heard{"a0", "a1", "b1", "b0"}));
}

// A component that hears a notification as long as its object lives, or only while it is enabled.
class Hearer : public Component {
 public:
  Hearer(Notification<>& source, Heard& log, bool whileEnabled)
      : source_(source), log_(log), whileEnabled_(whileEnabled) {}
  // Runs inside the raise, which lets a test destroy objects while the list is being walked.
  std::function<void()> onHear;

  void Hear() {
    log_.push_back(object().name());
    if (onHear) onHear();
  }

 protected:
  // The flag picks one of two subscriptions: this one is made once and lasts as long as the
  // object, the other is made anew on each enabling. No Subscription is stored here, as the
  // component base ends them.
  void OnCreate() override {
    if (!whileEnabled_) Listen(source_, &Hearer::Hear);
  }
  void OnEnable() override {
    if (whileEnabled_) ListenWhileEnabled(source_, &Hearer::Hear);
  }

 private:
  Notification<>& source_;
  Heard& log_;
  bool whileEnabled_;
};

class ComponentSubscriptions : public ::testing::Test {
 protected:
  Hearer& Spawn(const std::string& name, bool whileEnabled) {
    SceneObject& o = world.CreateObject(name);
    Hearer& l = o.AddComponent<Hearer>(source, log, whileEnabled);
    // Creation is finished before returning, so a raise straight after Spawn reaches the component
    // without a frame in between.
    world.RunCreation(o);
    return l;
  }

  Heard log;  // outlives the world, whose teardown still reports
  // The components keep a reference to it. Being declared before the world it is destroyed later,
  // so it still exists while the world tears them down.
  Notification<> source;
  World world;
};

TEST_F(ComponentSubscriptions, AnObjectDestroyedByAnEarlierHandlerIsNotCalledInTheSameRaise) {
  Hearer& first = Spawn("first", true);
  Hearer& second = Spawn("second", true);
  Hearer& third = Spawn("third", false);
  // One victim listens while enabled and the other for its object's life, so both kinds have to
  // leave in the middle of a raise.
  first.onHear = [&] {
    world.Destroy(second.object());
    world.Destroy(third.object());
  };
  source.Raise();
  EXPECT_EQ(log, Heard{"first"}) << "destroyed objects leave every notification at once, not at the frame's end";
  EXPECT_EQ(source.subscriberCount(), 1u);
  // The handler refers to second and third, which must not be used once the flush has removed
  // them.
  first.onHear = nullptr;
  world.FlushDestroyed();
  source.Raise();
  EXPECT_EQ(log, (Heard{"first", "first"}));
}

TEST_F(ComponentSubscriptions, WhileEnabledEndsWithTheComponentOrItsObjectAndComesBack) {
  Hearer& l = Spawn("l", true);
  source.Raise();
  l.SetEnabled(false);
  source.Raise();
  l.SetEnabled(true);
  source.Raise();
  world.SetObjectActive(l.object(), false);
  source.Raise();
  world.SetObjectActive(l.object(), true);
  source.Raise();
  // Five raises, three heard: the second falls while the component is disabled and the fourth
  // while its object is inactive.
  EXPECT_EQ(log, (Heard{"l", "l", "l"}));
  EXPECT_EQ(source.subscriberCount(), 1u) << "enabling again must not stack subscriptions";
}

TEST_F(ComponentSubscriptions, ListenLastsThroughDisablingUntilTheObjectIsDestroyed) {
  Hearer& l = Spawn("l", false);
  l.SetEnabled(false);
  source.Raise();
  world.Destroy(l.object());
  source.Raise();
  // The single entry comes from the raise while disabled; the one after Destroy adds nothing, even
  // though no flush has run.
  EXPECT_EQ(log, Heard{"l"});
  EXPECT_EQ(source.subscriberCount(), 0u);
}

TEST_F(ComponentSubscriptions, ANotificationGoneBeforeItsListenersIsHarmless) {
  auto owned = std::make_unique<Notification<>>();
  SceneObject& o = world.CreateObject("o");
  o.AddComponent<Hearer>(*owned, log, true);
  world.RunCreation(o);
  // From here on the component's reference to its source is dangling, so destroying the object
  // must end the subscription without touching the notification.
  owned.reset();
  world.Destroy(o);
  world.FlushDestroyed();
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace tr
