// CameraView: what a camera shows (world pose and vertical field of view), and the eased blend between two
// views that the brain uses when the live camera changes. Pure math; knows nothing of components.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace tr {

struct CameraView {
  glm::vec3 position{0.0f};                    // world position
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // world rotation; forward is local +Z
  float fieldOfView = 60.0f;                   // vertical, degrees
};

// Ease-in-out (smoothstep) of t, clamped to [0, 1]: 0 -> 0, 0.5 -> 0.5, 1 -> 1, flat at both ends.
float EaseInOut(float t);

// The view `weight` of the way from `from` to `to`: position and fov lerp, rotation slerps the short way.
CameraView BlendViews(const CameraView& from, const CameraView& to, float weight);

// Fraction of the remaining gap that exponential smoothing closes in `delta` seconds with time constant
// `damping` seconds; 1 for damping <= 0 (rigid). Frame-rate independent: two steps of dt close as much as
// one of 2*dt.
float DampingFactor(float damping, float delta);

}  // namespace tr
