// Where on the screen a banner sits, and its names in data files. Says nothing about how it is drawn.
#pragma once

#include <optional>
#include <string_view>

namespace tr {

enum class BannerPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

/// Data name of a position: "top", "bottom", "topLeft", "topRight", "bottomLeft", "bottomRight", "center".
std::string_view BannerPositionName(BannerPosition position);

/// The position a data name stands for; nullopt for any other text (names are case-sensitive).
std::optional<BannerPosition> BannerPositionFromName(std::string_view name);

}  // namespace tr
