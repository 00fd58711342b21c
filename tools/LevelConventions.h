// Names that carry meaning in a level file: the tools tell the camera-event path from the lanes by it.
#pragma once

#include <string_view>

namespace tr {

inline constexpr std::string_view kEventPathName = "Event Path";  // the path runners never race on

}  // namespace tr
