// The placement network of the desktop and headless builds: records its initialisation and nothing more.
// Limitations: initialisation succeeds at once for any non-empty game id; it serves no ads.
#pragma once

#include <iostream>
#include <string>

#include "platform/ads/PlacementNetwork.h"

namespace tr {

class SimulatedPlacementNetwork final : public PlacementNetwork {
 public:
  // log receives a line when an initialisation is refused; it must outlive the network.
  explicit SimulatedPlacementNetwork(std::ostream& log = std::cerr);

  bool IsInitialized() const override;
  // An empty game id is refused (logged, stays uninitialised); a second initialisation is ignored.
  void Initialize(std::string_view gameId, bool testMode) override;

  // The game id and test flag of the successful initialisation.
  const std::string& gameId() const { return gameId_; }
  bool testMode() const { return testMode_; }
  // Every Initialize call, refused and ignored ones included.
  int initializeCallCount() const { return initializeCalls_; }

 private:
  std::ostream* log_;
  bool initialized_ = false;
  std::string gameId_;
  bool testMode_ = false;
  int initializeCalls_ = 0;
};

}  // namespace tr
