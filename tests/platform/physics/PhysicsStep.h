// The engine's fixed physics step, for the fast-path tests that step a physics world by hand.
#pragma once

namespace tr {

inline constexpr float kStep = 0.02f;  // s

}  // namespace tr
