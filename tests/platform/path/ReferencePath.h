// Test oracle: the same cubic chain in double precision, measured by brute-force dense integration.
// Slow and simple on purpose; the path under test must agree with it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace tr::testing {

class ReferencePath {
 public:
  // `points` as given to BezierPath::SetControlPoints; `stepsPerSegment` fixed-width steps of 2-point Gauss.
  ReferencePath(const std::vector<glm::vec3>& points, bool closed, std::size_t stepsPerSegment) {
    const std::size_t count = points.size();
    const std::size_t segments = closed ? count / 3 : (count - 1) / 3;
    for (std::size_t k = 0; k < segments; ++k) {
      for (std::size_t j = 0; j < 4; ++j) {
        const glm::vec3 p = points[(3 * k + j) % count];
        control_.push_back(glm::dvec3(p.x, p.y, p.z));
      }
    }
    steps_ = stepsPerSegment;
    cumulative_.push_back(0.0);
    const double h = 1.0 / static_cast<double>(steps_);
    const double offset = h * 0.5 / std::sqrt(3.0);
    for (std::size_t k = 0; k < segments; ++k) {
      for (std::size_t j = 0; j < steps_; ++j) {
        const double mid = (static_cast<double>(j) + 0.5) * h;
        const double length =
            0.5 * h * (glm::length(Derivative(k, mid - offset)) + glm::length(Derivative(k, mid + offset)));
        cumulative_.push_back(cumulative_.back() + length);
      }
    }
  }

  double Length() const { return cumulative_.back(); }

  glm::dvec3 PointAt(double distance) const {
    distance = std::clamp(distance, 0.0, Length());
    const auto above = std::upper_bound(cumulative_.begin(), cumulative_.end(), distance);
    const std::size_t step =
        std::min<std::size_t>(static_cast<std::size_t>(above - cumulative_.begin()) - 1, cumulative_.size() - 2);
    const double span = cumulative_[step + 1] - cumulative_[step];
    const double fraction = span > 0.0 ? (distance - cumulative_[step]) / span : 0.0;
    const std::size_t segment = step / steps_;
    const double t = (static_cast<double>(step % steps_) + fraction) / static_cast<double>(steps_);
    return Point(segment, t);
  }

  // Smallest distance from `position` to any of the dense sample points.
  double NearestDistance(glm::dvec3 position) const {
    double best = 1e300;
    for (std::size_t k = 0; k < control_.size() / 4; ++k) {
      for (std::size_t j = 0; j <= steps_; ++j) {
        best = std::min(best, glm::length(Point(k, static_cast<double>(j) / static_cast<double>(steps_)) - position));
      }
    }
    return best;
  }

 private:
  glm::dvec3 Point(std::size_t k, double t) const {
    const glm::dvec3* p = &control_[4 * k];
    const double u = 1.0 - t;
    return u * u * u * p[0] + 3.0 * u * u * t * p[1] + 3.0 * u * t * t * p[2] + t * t * t * p[3];
  }
  glm::dvec3 Derivative(std::size_t k, double t) const {
    const glm::dvec3* p = &control_[4 * k];
    const double u = 1.0 - t;
    return 3.0 * u * u * (p[1] - p[0]) + 6.0 * u * t * (p[2] - p[1]) + 3.0 * t * t * (p[3] - p[2]);
  }

  std::vector<glm::dvec3> control_;  // four per segment
  std::size_t steps_ = 1;
  std::vector<double> cumulative_;  // distance at every step boundary
};

inline glm::dvec3 ToDouble(glm::vec3 v) { return {v.x, v.y, v.z}; }

}  // namespace tr::testing
