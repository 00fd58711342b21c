// The options sent with an ad load: the test devices it names. Plain data; the ad client decides what they mean.
#pragma once

#include <string>
#include <vector>

namespace tr {

class AdRequest {
 public:
  class Builder {
   public:
    // Names a device that gets test ads. Any text is accepted, the empty text included.
    Builder& AddTestDevice(std::string deviceId);
    AdRequest Build() const;

   private:
    std::vector<std::string> testDevices_;
  };

  // An empty request: no test devices, no options.
  AdRequest() = default;

  // Test device ids in the order they were added.
  const std::vector<std::string>& testDevices() const { return testDevices_; }

 private:
  explicit AdRequest(std::vector<std::string> testDevices) : testDevices_(std::move(testDevices)) {}

  std::vector<std::string> testDevices_;
};

}  // namespace tr
