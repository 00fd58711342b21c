/*
 * Finds a banner position's log name by searching a small table from the top.
 */
#include "platform/ads/BannerPosition.h"

#include <array>
#include <utility>

namespace tr {
namespace {

constexpr std::array<std::pair<BannerPosition, std::string_view>, 7> kNames{{
    {BannerPosition::Top, "top"},
    {BannerPosition::Bottom, "bottom"},
    {BannerPosition::TopLeft, "topLeft"},
    {BannerPosition::TopRight, "topRight"},
    {BannerPosition::BottomLeft, "bottomLeft"},
    {BannerPosition::BottomRight, "bottomRight"},
    {BannerPosition::Center, "center"},
}};

}  // namespace

std::string_view BannerPositionName(BannerPosition position) {
  for (const auto& [value, name] : kNames) {
    if (value == position) return name;
  }
  // Reached only by a value without a row in kNames, so a new enumerator needs its row there or it
  // logs as "bottom".
  return "bottom";
}

}  // namespace tr
