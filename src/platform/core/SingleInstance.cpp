#include "platform/core/SingleInstance.h"

#include <vector>

namespace tr {

namespace {

// Made on first use: single instances of other files enrol from their static constructors, in an order
// no file controls.
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}

}  // namespace

void detail::EnrolForReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void ResetSingleInstances() {
  for (const auto& reset : Resets()) reset();
}

}  // namespace tr
