// Closest distance along a path to a position: bounding boxes over runs of table intervals prune the search,
// Newton steps on the curve refine it. Reads the arc-length table; owns only the boxes.
#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/path/ArcLengthTable.h"

namespace tr {

class ClosestPointSearch {
 public:
  void Build(const ArcLengthTable& table);

  // Distance along the path of the curve point nearest `position` (ties go to the smaller distance).
  // Cost: one box test per kIntervalsPerBox intervals, then a chord test for every interval of the boxes
  // nearer than the best point found so far, and a Newton refinement (about five curve evaluations) for each
  // interval whose chord, widened by its deviation bound, could still beat it. Near the path that is a
  // handful of boxes: roughly samples/16 + 50 cheap tests, a few microseconds on a 1000-unit path.
  float Find(const ArcLengthTable& table, glm::vec3 position) const;

  static constexpr std::size_t kIntervalsPerBox = 16;

 private:
  struct Box {
    glm::vec3 min{0.0f};  // corner with the smallest coordinates, units
    glm::vec3 max{0.0f};  // corner with the largest, units
  };

  std::vector<Box> boxes_;  // box b holds the curve over intervals [b * kIntervalsPerBox, (b + 1) * ...)
};

}  // namespace tr
