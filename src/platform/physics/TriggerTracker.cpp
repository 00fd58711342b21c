/*
 * Finds new overlaps by subtracting last step's sorted list from this step's.
 */
#include "platform/physics/TriggerTracker.h"

#include <algorithm>
#include <iterator>

namespace tr::bullet {

void TriggerTracker::Update(std::vector<OverlapPair>& current, std::vector<OverlapPair>& entered) {
  std::sort(current.begin(), current.end());
  current.erase(std::unique(current.begin(), current.end()), current.end());
  entered.clear();
  // Both ranges must be sorted: {A, B} before and {B, C} now gives {C}.
  std::set_difference(current.begin(), current.end(), previous_.begin(), previous_.end(), std::back_inserter(entered));
  previous_.swap(current);
  current.clear();
}

bool TriggerTracker::WasOverlapping(const OverlapPair& pair) const {
  return std::binary_search(previous_.begin(), previous_.end(), pair);
}

void TriggerTracker::Forget(ColliderId id) {
  // Erasing keeps the order, so previous_ needs no new sort.
  std::erase_if(previous_, [id](const OverlapPair& pair) { return pair.trigger == id || pair.other == id; });
}

}  // namespace tr::bullet
