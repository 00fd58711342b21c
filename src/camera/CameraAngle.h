// CameraAngle: the fixed angles of a level; a virtual camera belongs to the angle its object is named after.
#pragma once

#include <array>
#include <string_view>

namespace tr {

enum class CameraAngle { Back = 0, Side = 1, Top = 2, Win = 3 };
constexpr std::array<std::string_view, 4> EnumNames(CameraAngle) { return {"Back", "Side", "Top", "Win"}; }

}  // namespace tr
