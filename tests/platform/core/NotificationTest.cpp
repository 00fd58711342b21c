#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Notification.h"

namespace tr {
namespace {

struct Listener {
  std::vector<std::string>* log;
  std::string name;
  Notification* source = nullptr;
  void Hear() { log->push_back(name); }
  void HearAndLeave() {
    log->push_back(name + " leaves");
    source->Unsubscribe(this, &Listener::HearAndLeave);
  }
};

TEST(Notification, RaisesInSubscriptionOrderAndToleratesUnsubscribeDuringRaise) {
  Notification n;
  std::vector<std::string> log;
  Listener a{&log, "a", &n}, b{&log, "b", &n}, c{&log, "c", &n};
  n.Subscribe(&a, &Listener::Hear);
  n.Subscribe(&b, &Listener::HearAndLeave);
  n.Subscribe(&c, &Listener::Hear);
  n.Raise();
  n.Raise();
  const std::vector<std::string> expected{"a", "b leaves", "c", "a", "c"};
  EXPECT_EQ(log, expected);
}

TEST(Notification, UnsubscribeMatchesObjectAndOperation) {
  Notification n;
  std::vector<std::string> log;
  Listener a{&log, "a", &n};
  n.Subscribe(&a, &Listener::Hear);
  n.Unsubscribe(&a, &Listener::HearAndLeave);  // not subscribed: no change
  EXPECT_EQ(n.subscriberCount(), 1u);
  n.Unsubscribe(&a, &Listener::Hear);
  n.Unsubscribe(&a, &Listener::Hear);
  EXPECT_EQ(n.subscriberCount(), 0u);
  n.Raise();
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace tr
