// Single instances: which component holds the place, when it empties, and that a reset reaches every one
// of them and every class-wide notification without a list of them anywhere.
#include <gtest/gtest.h>

#include "platform/core/SingleInstance.h"
#include "platform/core/World.h"

namespace tr {
namespace {

class FirstStays : public Component {
 public:
  // Static, so it outlives every test's world; the fixture has to empty it between tests.
  static SingleInstance<FirstStays> instance;
};
SingleInstance<FirstStays> FirstStays::instance;

// Takes its place by plain assignment instead of Claim, so a later component replaces an earlier
// one.
class NewestWins : public Component {
 public:
  static SingleInstance<NewestWins> instance;
  static StaticNotification<> changed;
};
SingleInstance<NewestWins> NewestWins::instance;
StaticNotification<> NewestWins::changed;

class SingleInstanceTest : public ::testing::Test {
 protected:
  // The destructor body runs before the world member is destroyed, so the static places are
  // emptied while their components still exist, and nothing carries over to the next test.
  ~SingleInstanceTest() override { ResetSingleInstances(); }
  // Gives each component an object of its own, so that destroying one holder leaves the other
  // alive.
  template <class T>
  T& Make(const char* name) {
    SceneObject& o = world.CreateObject(name);
    return o.AddComponent<T>();
  }
  World world;
};

TEST_F(SingleInstanceTest, TheFirstClaimStaysUntilItsObjectIsDestroyed) {
  FirstStays& first = Make<FirstStays>("first");
  FirstStays& second = Make<FirstStays>("second");
  EXPECT_TRUE(FirstStays::instance.Claim(first));
  EXPECT_TRUE(FirstStays::instance.Claim(first)) << "claiming again is no duplicate";
  EXPECT_FALSE(FirstStays::instance.Claim(second));
  EXPECT_EQ(FirstStays::instance.get(), &first);
  world.Destroy(first.object());
  // The place is empty right after Destroy, without a FlushDestroyed, so the second component can
  // claim it at once.
  EXPECT_FALSE(FirstStays::instance);
  EXPECT_TRUE(FirstStays::instance.Claim(second));
  EXPECT_EQ(FirstStays::instance.get(), &second);
}

TEST_F(SingleInstanceTest, AssigningMakesTheNewestTheInstance) {
  NewestWins& older = Make<NewestWins>("older");
  NewestWins& newer = Make<NewestWins>("newer");
  NewestWins::instance = &older;
  NewestWins::instance = &newer;
  EXPECT_EQ(NewestWins::instance.get(), &newer);
  EXPECT_EQ(NewestWins::instance.operator->(), &newer);
}

TEST_F(SingleInstanceTest, AResetEmptiesEveryInstanceAndClearsEveryClassWideNotification) {
  FirstStays& first = Make<FirstStays>("first");
  NewestWins& newest = Make<NewestWins>("newest");
  ASSERT_TRUE(FirstStays::instance.Claim(first));
  NewestWins::instance = &newest;
  int heard = 0;
  // The subscription stays in scope to the end of the test, so losing its connection can only come
  // from the reset, not from its own destruction.
  const Subscription s = NewestWins::changed.Subscribe([&] { ++heard; });

  ResetSingleInstances();

  EXPECT_FALSE(FirstStays::instance);
  EXPECT_FALSE(NewestWins::instance);
  EXPECT_FALSE(s.connected());
  // Raising after the reset is still allowed; it just reaches no listener.
  NewestWins::changed.Raise();
  EXPECT_EQ(heard, 0);
  EXPECT_TRUE(FirstStays::instance.Claim(first)) << "the old holder may claim the place again";
}

}  // namespace
}  // namespace tr
