// World::FindComponentOfType and FindComponentsOfType keep their answers between calls: every change that
// could change an answer (a component added, an object deactivated, destroyed or re-parented) must make
// them look again.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/World.h"

namespace tr {
namespace {

class Marker : public Component {};
// Lets the test ask for a base type and expect components of a derived type as well.
class DerivedMarker : public Marker {};

// Starts from an empty list, because the search appends to what it is given.
template <class T>
std::vector<T*> All(const World& world) {
  std::vector<T*> out;
  world.FindComponentsOfType(out);
  return out;
}

TEST(FoundComponent, FollowsEveryChangeThatDecidesTheAnswer) {
  World world;
  using Markers = std::vector<Marker*>;
  using Derived = std::vector<DerivedMarker*>;
  SceneObject& first = world.CreateObject("First");
  Marker& a = first.AddComponent<Marker>();
  world.RunCreation(first);
  EXPECT_EQ(world.FindComponentOfType<Marker>(), &a);
  // Asking for a type that has no component yet matters: the answer \"none\" may be kept too, and
  // must be given up once b is added below.
  EXPECT_EQ(world.FindComponentOfType<DerivedMarker>(), nullptr);
  EXPECT_EQ(All<Marker>(world), Markers{&a});
  EXPECT_EQ(All<DerivedMarker>(world), Derived{});

  SceneObject& second = world.CreateObject("Second");
  DerivedMarker& b = second.AddComponent<DerivedMarker>();
  world.RunCreation(second);
  EXPECT_EQ(world.FindComponentOfType<Marker>(), &a) << "the first in creation order still wins";
  EXPECT_EQ(world.FindComponentOfType<DerivedMarker>(), &b) << "a type not found before is found once added";
  EXPECT_EQ(All<Marker>(world), (Markers{&a, &b}));
  EXPECT_EQ(All<DerivedMarker>(world), Derived{&b});
  std::vector<const Marker*> appended{nullptr};
  world.FindComponentsOfType(appended);
  EXPECT_EQ(appended, (std::vector<const Marker*>{nullptr, &a, &b})) << "appended after what the list held";

  first.SetActive(false);
  EXPECT_EQ(world.FindComponentOfType<Marker>(), &b);
  EXPECT_EQ(All<Marker>(world), Markers{&b});
  first.SetActive(true);
  // Coming back puts a in front of b again, since the order follows creation and not the latest
  // activation.
  EXPECT_EQ(world.FindComponentOfType<Marker>(), &a);
  EXPECT_EQ(All<Marker>(world), (Markers{&a, &b}));

  // Under an inactive parent an active object counts as inactive.
  SceneObject& shelf = world.CreateObject("Shelf");
  world.RunCreation(shelf);
  shelf.SetActive(false);
  // The own active flag of first stays on; only its place in the hierarchy changes, and that alone
  // has to renew the answers.
  first.transform().SetParent(&shelf.transform());
  EXPECT_EQ(world.FindComponentOfType<Marker>(), &b);
  EXPECT_EQ(All<Marker>(world), Markers{&b});
  first.transform().SetParent(nullptr);
  EXPECT_EQ(world.FindComponentOfType<Marker>(), &a);
  EXPECT_EQ(All<Marker>(world), (Markers{&a, &b}));
  // Adding to an inactive object must not show up now, yet must be found as soon as the object is
  // switched on, with no further component added in between.
  Marker& late = shelf.AddComponent<Marker>();
  EXPECT_EQ(All<Marker>(world), (Markers{&a, &b})) << "on an inactive object";
  shelf.SetActive(true);
  EXPECT_EQ(All<Marker>(world), (Markers{&a, &b, &late}));
  // Switched off again so that late does not count below; otherwise the searches would still find
  // a Marker after first and second are destroyed.
  shelf.SetActive(false);

  world.Destroy(first);
  EXPECT_EQ(world.FindComponentOfType<Marker>(), &b) << "a destroyed object's component is gone at once";
  EXPECT_EQ(All<Marker>(world), Markers{&b});
  // The answer was already renewed by Destroy; the flush, which finishes the removal, must leave
  // it as it is.
  world.FlushDestroyed();
  EXPECT_EQ(world.FindComponentOfType<Marker>(), &b);
  world.Destroy(second);
  EXPECT_EQ(world.FindComponentOfType<Marker>(), nullptr);
  EXPECT_EQ(world.FindComponentOfType<DerivedMarker>(), nullptr);
  EXPECT_EQ(All<Marker>(world), Markers{});
  EXPECT_EQ(All<DerivedMarker>(world), Derived{});
}

}  // namespace
}  // namespace tr
