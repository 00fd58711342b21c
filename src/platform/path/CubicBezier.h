// One cubic Bezier segment: position, derivatives, a never-zero tangent and arc length over a parameter range.
// Pure math on four control points; sampling a whole path lives in ArcLengthTable.
#pragma once

#include <glm/vec3.hpp>

namespace tr {

struct CubicBezier {
  glm::vec3 p0{0.0f};  // start anchor, units
  glm::vec3 p1{0.0f};  // handle leaving p0, units
  glm::vec3 p2{0.0f};  // handle arriving at p3, units
  glm::vec3 p3{0.0f};  // end anchor, units

  // Position at parameter t in [0, 1].
  glm::vec3 Point(float t) const;
  // dB/dt at t, units per unit of t; zero where a handle sits on its anchor.
  glm::vec3 Derivative(float t) const;
  // d2B/dt2 at t.
  glm::vec3 SecondDerivative(float t) const;
  // Unit direction of travel at t. Where the derivative vanishes (a handle on its anchor, a cusp) it is the
  // limit direction of travel; a segment shrunk to a point gives +Z.
  glm::vec3 Tangent(float t) const;
  // Arc length from parameter a to b (b >= a), by 5-point Gauss-Legendre. Accurate on short ranges;
  // split long ranges (ArcLengthTable does).
  float ArcLength(float a, float b) const;
  // Cheaper 3-point Gauss-Legendre arc length, for the short ranges inside one table interval.
  float ArcLengthShort(float a, float b) const;
  // Largest |d2B/dt2| over [0, 1]. d2B/dt2 is linear in t, so it is the larger of its two end values.
  float MaxSecondDerivative() const;
  // Sum of the control polygon's edges: an upper bound of the segment's length.
  float ControlPolygonLength() const;
};

}  // namespace tr
