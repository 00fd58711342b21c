// The match's shared enumerations; their numbers are fixed because data and saved state use them.
#pragma once

#include <array>
#include <string_view>

namespace tr {

enum class GameState { Pause = 0, Gameplay = 1 };
constexpr std::array<std::string_view, 2> EnumNames(GameState) { return {"Pause", "Gameplay"}; }

enum class LevelType { Race = 0, Bonus = 1 };
constexpr std::array<std::string_view, 2> EnumNames(LevelType) { return {"Race", "Bonus"}; }

}  // namespace tr
