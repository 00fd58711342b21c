// What the game asks of the placement ad network: whether it is initialised, and to initialise it. It shows no ads
// through this interface.
#pragma once

#include <string_view>

namespace tr {

// All calls are made on the game's main thread.
class PlacementNetwork {
 public:
  PlacementNetwork() = default;
  PlacementNetwork(const PlacementNetwork&) = delete;
  PlacementNetwork& operator=(const PlacementNetwork&) = delete;
  virtual ~PlacementNetwork() = default;

  // True once an initialisation has succeeded.
  virtual bool IsInitialized() const = 0;
  // Starts the network for a game id; testMode asks for test ads. Ignored once initialised.
  virtual void Initialize(std::string_view gameId, bool testMode) = 0;
};

}  // namespace tr
