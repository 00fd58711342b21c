// The size of a banner slot in density-independent points. Drawing code scales it to the window.
#pragma once

namespace tr {

struct BannerSize {
  int width = 320;  // slot width, density-independent points
  int height = 50;  // slot height, density-independent points

  // The ad client's standard phone banner, 320 x 50 points.
  static constexpr BannerSize Standard() { return BannerSize{320, 50}; }

  friend constexpr bool operator==(const BannerSize&, const BannerSize&) = default;
};

}  // namespace tr
