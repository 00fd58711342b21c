// World::FindComponentOfType keeps its answer between calls: every change that could change the answer
// (a component added, an object deactivated, destroyed or re-parented) must make it look again.
#include <gtest/gtest.h>

#include "platform/core/World.h"

namespace tr {
namespace {

class Marker : public Component {};
class DerivedMarker : public Marker {};

TEST(FoundComponent, FollowsEveryChangeThatDecidesTheAnswer) {
  World world;
  SceneObject& first = world.CreateObject("First");
  Marker& a = first.AddComponent<Marker>();
  world.RunCreation(first);
  EXPECT_EQ(world.FindComponentOfType<Marker>(), &a);
  EXPECT_EQ(world.FindComponentOfType<DerivedMarker>(), nullptr);

  SceneObject& second = world.CreateObject("Second");
  DerivedMarker& b = second.AddComponent<DerivedMarker>();
  world.RunCreation(second);
  EXPECT_EQ(world.FindComponentOfType<Marker>(), &a) << "the first in creation order still wins";
  EXPECT_EQ(world.FindComponentOfType<DerivedMarker>(), &b) << "a type not found before is found once added";

  first.SetActive(false);
  EXPECT_EQ(world.FindComponentOfType<Marker>(), &b);
  first.SetActive(true);
  EXPECT_EQ(world.FindComponentOfType<Marker>(), &a);

  // Under an inactive parent an active object counts as inactive.
  SceneObject& shelf = world.CreateObject("Shelf");
  world.RunCreation(shelf);
  shelf.SetActive(false);
  first.transform().SetParent(&shelf.transform());
  EXPECT_EQ(world.FindComponentOfType<Marker>(), &b);
  first.transform().SetParent(nullptr);
  EXPECT_EQ(world.FindComponentOfType<Marker>(), &a);

  world.Destroy(first);
  EXPECT_EQ(world.FindComponentOfType<Marker>(), &b) << "a destroyed object's component is gone at once";
  world.FlushDestroyed();
  EXPECT_EQ(world.FindComponentOfType<Marker>(), &b);
  world.Destroy(second);
  EXPECT_EQ(world.FindComponentOfType<Marker>(), nullptr);
  EXPECT_EQ(world.FindComponentOfType<DerivedMarker>(), nullptr);
}

}  // namespace
}  // namespace tr
