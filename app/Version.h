// The game's version and build id (written into replays so a replay names the build it came from).
#pragma once

namespace tr {

inline constexpr const char* kVersion = "0.1.0";

}  // namespace tr
