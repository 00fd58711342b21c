#include "platform/path/EndOfPath.h"

#include <algorithm>
#include <cmath>

namespace tr {

float WrapPathDistance(float distance, float length, EndOfPath end) {
  if (!(length > 0.0f) || std::isnan(distance)) {
    return 0.0f;
  }
  if (end != EndOfPath::Stop && !std::isfinite(distance)) {
    return 0.0f;  // no meaningful place on a lap of infinite laps
  }
  switch (end) {
    case EndOfPath::Loop: {
      float wrapped = std::fmod(distance, length);  // exact, keeps the sign of distance
      if (wrapped < 0.0f) {
        wrapped += length;
      }
      // A tiny negative remainder plus length can round up to length itself.
      return std::clamp(wrapped, 0.0f, length);
    }
    case EndOfPath::Reverse: {
      const float period = 2.0f * length;
      float wrapped = std::fmod(distance, period);
      if (wrapped < 0.0f) {
        wrapped += period;
      }
      wrapped = std::clamp(wrapped, 0.0f, period);
      return wrapped <= length ? wrapped : period - wrapped;
    }
    case EndOfPath::Stop: break;
  }
  return std::clamp(distance, 0.0f, length);
}

std::string_view EndOfPathName(EndOfPath end) {
  switch (end) {
    case EndOfPath::Loop: return "Loop";
    case EndOfPath::Reverse: return "Reverse";
    case EndOfPath::Stop: break;
  }
  return "Stop";
}

std::optional<EndOfPath> ParseEndOfPath(std::string_view name) {
  for (EndOfPath end : {EndOfPath::Loop, EndOfPath::Reverse, EndOfPath::Stop}) {
    if (name == EndOfPathName(end)) {
      return end;
    }
  }
  return std::nullopt;
}

}  // namespace tr
