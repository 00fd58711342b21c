// What a path does with a distance outside [0, length]: the enum, its names in data, and the wrap rule.
// Knows nothing about curves; BezierPath applies it before every lookup.
#pragma once

#include <optional>
#include <string_view>

namespace tr {

enum class EndOfPath {
  Loop,     // wrap around: length + 1 is the point at 1, -1 the point at length - 1
  Reverse,  // ping-pong: length + 1 is the point at length - 1, -1 the point at 1
  Stop,     // clamp: beyond the end is the end point, before the start is the start point
};

// Maps any distance (units, may be negative or far beyond the end) into [0, length] under `end`.
// A path of length 0 (or less) maps everything to 0, and so does NaN; infinities clamp under Stop and
// give 0 under Loop and Reverse.
float WrapPathDistance(float distance, float length, EndOfPath end);

// The data name of `end`: "Loop", "Reverse" or "Stop".
std::string_view EndOfPathName(EndOfPath end);

// Parses a data name written by EndOfPathName (exact, case-sensitive); none for anything else.
std::optional<EndOfPath> ParseEndOfPath(std::string_view name);

}  // namespace tr
