// Path: the scene component of a Bézier path (a runner's lane, the event path). Its points are authored
// in the object's local space and turned into a world-space curve on first use; queries then answer in
// world space. `changed` is raised whenever the shape changes through SetPoints.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Notification.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/path/BezierPath.h"

namespace tr {

constexpr std::array<std::string_view, 3> EnumNames(EndOfPath) { return {"Loop", "Reverse", "Stop"}; }

class Path : public Component {
 public:
  std::vector<glm::vec3> points;         // anchors in local space; handles are made smooth automatically
  std::vector<glm::vec3> controlPoints;  // or explicit cubic control points (anchor, handle, handle, anchor, ...)
  bool closed = false;                   // the last anchor joins the first
  float tension = 0.5f;                  // handle length for automatic handles (0 = straight segments)

  Notification<> changed;  // raised after the shape changed

  static void Describe(TypeBuilder<Path>& t);

  // Replaces the anchors (local space) and raises `changed`; false with a message on bad input.
  bool SetPoints(std::vector<glm::vec3> anchors, std::string* why = nullptr);

  float length() const { return curve().Length(); }
  glm::vec3 PointAtDistance(float distance, EndOfPath end) const { return curve().PointAtDistance(distance, end); }
  glm::quat RotationAtDistance(float distance, EndOfPath end) const {
    return curve().RotationAtDistance(distance, end);
  }
  glm::vec3 DirectionAtDistance(float distance, EndOfPath end) const {
    return curve().DirectionAtDistance(distance, end);
  }
  float ClosestDistanceTo(const glm::vec3& position) const { return curve().ClosestDistanceTo(position); }

  // The world-space curve; built from the authored points on first use.
  const BezierPath& curve() const;
  // The reason the authored points make no path, empty when they do.
  const std::string& problem() const { return problem_; }

 protected:
  void OnCreate() override;

 private:
  bool Rebuild() const;

  mutable BezierPath curve_;
  mutable bool built_ = false;
  mutable std::string problem_;
};

// Registers Path with the data loader.
void RegisterPathComponents(ComponentRegistry& registry);

}  // namespace tr
