#include "platform/ads/SimulatedPlacementNetwork.h"

namespace tr {

SimulatedPlacementNetwork::SimulatedPlacementNetwork(std::ostream& log) : log_(&log) {}

bool SimulatedPlacementNetwork::IsInitialized() const { return initialized_; }

void SimulatedPlacementNetwork::Initialize(std::string_view gameId, bool testMode) {
  ++initializeCalls_;
  if (initialized_) return;
  if (gameId.empty()) {
    // An unset game id is a data mistake worth seeing; the game runs on without the network.
    *log_ << "ads: placement network not initialised: the game id is empty\n";
    log_->flush();
    return;
  }
  initialized_ = true;
  gameId_ = gameId;
  testMode_ = testMode;
}

}  // namespace tr
