// Fuzzes the replay reader: any bytes as a --replay file. Every input gives a recording or an error.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string error;
  if (!tr::ParseReplay(in, "fuzz.jsonl", error) && error.empty()) __builtin_trap();
  return 0;
}
