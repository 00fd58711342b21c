// Rules the runners share: a touch-driven runner (the player's, every crowd member) runs only while the match
// is in play and the finger is down, and stops otherwise; and how long a fall keeps any runner down.
#pragma once

namespace tr {

class CharacterController;

inline constexpr float kDownTime = 3.0f;        // s a fallen runner lies before it is put back on its path
inline constexpr float kProtectionTime = 3.0f;  // s a revived runner ignores hazards

// Move while the match is in play and `hold` is set, Stop in every other case.
void ApplyTouch(CharacterController* runner, bool hold);

}  // namespace tr
