// Up vectors along a path that is not flat: a rotation-minimising frame by double reflection
// (Wang, Juttler, Zheng, Liu 2008), sampled at the arc-length table's samples. Flat paths do not need it.
#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/path/ArcLengthTable.h"

namespace tr {

class RotationFrames {
 public:
  // Propagates an up vector along every sample of `table`. The start up is world up made perpendicular to
  // the start tangent (or, for a path that starts vertically, the world axis least along it). On a closed
  // path the frame comes back twisted; the twist is spread evenly over the length, so Loop stays seamless.
  void Build(const ArcLengthTable& table, bool closed);
  void Clear();

  // Up at a point on the path (unit, perpendicular to `tangent`): one double reflection from the sample
  // that opens `interval`, then that share of the closing twist. O(1).
  glm::vec3 UpAt(const ArcLengthTable& table, std::size_t interval, float distance, glm::vec3 point,
                 glm::vec3 tangent) const;

 private:
  struct Frame {
    glm::vec3 tangent{0.0f, 0.0f, 1.0f};  // unit tangent at the sample
    glm::vec3 up{0.0f, 1.0f, 0.0f};       // unit up at the sample, perpendicular to tangent
  };

  std::vector<Frame> frames_;  // one per table sample
  float twistPerUnit_ = 0.0f;  // closing twist of a closed path spread over its length, radians/unit
};

}  // namespace tr
