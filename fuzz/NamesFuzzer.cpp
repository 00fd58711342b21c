// Fuzzes the names splitter: any text splits into pieces that join back into it with line feeds, one
// piece more than there are line feeds, none holding a line feed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "runners/RandomName.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> names = tr::SplitNames(text);
  std::string joined;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i].find('\n') != std::string::npos) __builtin_trap();
    if (i > 0) joined += '\n';
    joined += names[i];
  }
  const auto feeds = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  if (joined != text || names.size() != feeds + 1) __builtin_trap();
  return 0;
}
