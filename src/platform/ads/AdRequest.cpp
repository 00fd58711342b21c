/*
 * Gathers test device ids; Build copies them, so the builder can go on being used.
 */
#include "platform/ads/AdRequest.h"

#include <utility>

namespace tr {

AdRequest::Builder& AdRequest::Builder::AddTestDevice(std::string deviceId) {
  testDevices_.push_back(std::move(deviceId));
  return *this;
}

AdRequest AdRequest::Builder::Build() const { return AdRequest(testDevices_); }

}  // namespace tr
