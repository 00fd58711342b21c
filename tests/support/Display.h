// Whether the test runs with a display: tests that open a window skip themselves without one.
#pragma once

#include <cstdlib>

namespace tr::test {

inline bool HasDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display != nullptr && *display != '\0';
}

}  // namespace tr::test
