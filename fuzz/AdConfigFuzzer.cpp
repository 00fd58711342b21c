// Fuzzes the ads configuration: any bytes as config/ads.json. Every input gives a configuration or one
// error naming the file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ads/AdConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tr::AdConfigResult result = tr::ParseAdConfig(text, "config/ads.json");
  if (!result && result.error.rfind("config/ads.json", 0) != 0) __builtin_trap();
  if (result) (void)result.config->NetworkSettings(true);
  return 0;
}
