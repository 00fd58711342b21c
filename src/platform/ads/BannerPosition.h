// Where on the screen a banner sits, and its names in the ad log. Says nothing about how it is drawn.
#pragma once

#include <string_view>

namespace tr {

enum class BannerPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// Its name in the ad log: "top", "bottom", "topLeft", ..., "center".
std::string_view BannerPositionName(BannerPosition position);

}  // namespace tr
