/*
 * Drives the simulated network with a string stream as its log, through a first initialisation, a
 * repeated one and a refused empty id, each test relying on the state its earlier calls left in
 * the same instance.
 */
#include "platform/ads/SimulatedPlacementNetwork.h"

#include <sstream>

#include <gtest/gtest.h>

namespace tr {
namespace {

TEST(SimulatedPlacementNetwork, InitialisesOnceAndKeepsTheFirstGameId) {
  std::ostringstream log;
  SimulatedPlacementNetwork placement(log);
  EXPECT_FALSE(placement.IsInitialized());

  placement.Initialize("game-1", false);
  EXPECT_TRUE(placement.IsInitialized());
  EXPECT_EQ(placement.gameId(), "game-1");
  EXPECT_FALSE(placement.testMode());

  placement.Initialize("game-2", true);
  EXPECT_EQ(placement.gameId(), "game-1");
  EXPECT_FALSE(placement.testMode());
  // The counter includes the ignored second call, so it counts attempts rather than successes.
  EXPECT_EQ(placement.initializeCallCount(), 2);
  EXPECT_EQ(log.str(), "");
}

TEST(SimulatedPlacementNetwork, EmptyGameIdIsRefusedAndReported) {
  std::ostringstream log;
  SimulatedPlacementNetwork placement(log);

  placement.Initialize("", false);
  EXPECT_FALSE(placement.IsInitialized());
  EXPECT_NE(log.str().find("game id is empty"), std::string::npos);

  // The refused call must not use up the one initialisation that is kept.
  placement.Initialize("game-1", true);
  EXPECT_TRUE(placement.IsInitialized());
  EXPECT_TRUE(placement.testMode());
}

}  // namespace
}  // namespace tr
