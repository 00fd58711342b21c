#include "platform/path/CubicBezier.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

namespace tr {
namespace {

// Below this squared length (units^2 per unit t, squared) a derivative counts as vanished.
constexpr float kVanishedSquared = 1e-12f;

struct GaussNode {
  float x;       // node on [-1, 1]
  float weight;  // its weight
};

constexpr std::array<GaussNode, 5> kGauss5{{
    {0.0f, 0.5688888889f},
    {-0.5384693101f, 0.4786286705f},
    {0.5384693101f, 0.4786286705f},
    {-0.9061798459f, 0.2369268851f},
    {0.9061798459f, 0.2369268851f},
}};

constexpr std::array<GaussNode, 3> kGauss3{{
    {0.0f, 0.8888888889f},
    {-0.7745966692f, 0.5555555556f},
    {0.7745966692f, 0.5555555556f},
}};

template <std::size_t N>
float Integrate(const CubicBezier& curve, float a, float b, const std::array<GaussNode, N>& nodes) {
  const float half = 0.5f * (b - a);
  const float mid = 0.5f * (a + b);
  float sum = 0.0f;
  for (const GaussNode& node : nodes) {
    sum += node.weight * glm::length(curve.Derivative(mid + half * node.x));
  }
  return sum * half;
}

}  // namespace

glm::vec3 CubicBezier::Point(float t) const {
  const float u = 1.0f - t;
  return (u * u * u) * p0 + (3.0f * u * u * t) * p1 + (3.0f * u * t * t) * p2 + (t * t * t) * p3;
}

glm::vec3 CubicBezier::Derivative(float t) const {
  const float u = 1.0f - t;
  return (3.0f * u * u) * (p1 - p0) + (6.0f * u * t) * (p2 - p1) + (3.0f * t * t) * (p3 - p2);
}

glm::vec3 CubicBezier::SecondDerivative(float t) const {
  return (6.0f * (1.0f - t)) * (p2 - 2.0f * p1 + p0) + (6.0f * t) * (p3 - 2.0f * p2 + p1);
}

glm::vec3 CubicBezier::Tangent(float t) const {
  const glm::vec3 first = Derivative(t);
  if (glm::dot(first, first) > kVanishedSquared) {
    return glm::normalize(first);
  }
  // B'(t + e) ~ e * B''(t): travel continues along B'' after t and arrived against it before t. Where the
  // handle sits on the start anchor the curve leaves along B''; where it sits on the end anchor it arrives
  // along -B''.
  const glm::vec3 second = SecondDerivative(t);
  if (glm::dot(second, second) > kVanishedSquared) {
    return t < 0.5f ? glm::normalize(second) : -glm::normalize(second);
  }
  // Only the cubic term is left (or nothing at all).
  const glm::vec3 chord = p3 - p0;
  if (glm::dot(chord, chord) > kVanishedSquared) {
    return glm::normalize(chord);
  }
  return {0.0f, 0.0f, 1.0f};
}

float CubicBezier::ArcLength(float a, float b) const { return Integrate(*this, a, b, kGauss5); }

float CubicBezier::ArcLengthShort(float a, float b) const { return Integrate(*this, a, b, kGauss3); }

float CubicBezier::MaxSecondDerivative() const {
  return 6.0f * std::max(glm::length(p2 - 2.0f * p1 + p0), glm::length(p3 - 2.0f * p2 + p1));
}

float CubicBezier::ControlPolygonLength() const {
  return glm::length(p1 - p0) + glm::length(p2 - p1) + glm::length(p3 - p2);
}

}  // namespace tr
