/*
 * Supplies the stateless easing, blending and damping math for camera motion, with weights clamped
 * so a blend cannot overshoot its end views.
 */
#include "platform/camera/CameraView.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace tr {

float EaseInOut(float t) {
  const float x = std::clamp(t, 0.0f, 1.0f);
  return x * x * (3.0f - 2.0f * x);
}

CameraView BlendViews(const CameraView& from, const CameraView& to, float weight) {
  const float w = std::clamp(weight, 0.0f, 1.0f);
  CameraView out;
  out.position = glm::mix(from.position, to.position, w);
  out.rotation = glm::normalize(glm::slerp(from.rotation, to.rotation, w));
  out.fieldOfView = from.fieldOfView + (to.fieldOfView - from.fieldOfView) * w;
  return out;
}

float DampingFactor(float damping, float delta) {
  if (damping <= 0.0f) return 1.0f;
  if (delta <= 0.0f) return 0.0f;
  // With damping 0.5 and delta 0.5 this is 1 - e^-1, about 0.63 of the gap.
  return 1.0f - std::exp(-delta / damping);
}

}  // namespace tr
