/*
 * Bakes a component's local points into a world-space curve and reports points that make no path.
 * Description checks them on a throwaway curve; creation, a first query and point replacement all
 * go through one rebuild, which fills the mutable cache that const queries read.
 */
#include "platform/path/PathComponent.h"

#include <cstdio>

#include "platform/core/SceneObject.h"

namespace tr {

void Path::Describe(TypeBuilder<Path>& t) {
  t.Field("points", &Path::points)
      .Field("controlPoints", &Path::controlPoints)
      .Field("closed", &Path::closed)
      .Field("tension", &Path::tension);
  // The same rules the curve applies when it is built, checked in local space so that a broken path
  // fails the load instead of leaving a lane that runners cannot follow.
  t.Check([](const Path& p, const ReadContext& ctx) {
    BezierPath trial;
    const std::optional<PathError> error = p.controlPoints.empty() ? trial.SetAnchors(p.points, p.closed, p.tension)
                                                                   : trial.SetControlPoints(p.controlPoints, p.closed);
    if (!error) return;
    // rfind with position 0 is a prefix test, so the wording of the message decides which field
    // gets the error.
    const bool aboutTension = error->message.rfind("tension", 0) == 0;
    ctx.Nested(aboutTension ? "tension" : p.controlPoints.empty() ? "points" : "controlPoints").Error(error->message);
  });
}

void Path::OnCreate() {
  if (!Rebuild()) {
    std::fprintf(stderr, "error: path \"%s\": %s\n", object().name().c_str(), problem_.c_str());
  }
}

const BezierPath& Path::curve() const {
  if (!built_) Rebuild();
  return curve_;
}

bool Path::Rebuild() const {
  // Set before the outcome is known, so a failed build is not retried on every query.
  built_ = true;
  problem_.clear();
  const glm::mat4& toWorld = transform().localToWorld();
  auto toWorldPoints = [&](const std::vector<glm::vec3>& local) {
    std::vector<glm::vec3> out;
    out.reserve(local.size());
    // w = 1 lets the matrix's translation apply.
    for (const glm::vec3& p : local) out.emplace_back(toWorld * glm::vec4(p, 1.0f));
    return out;
  };
  std::optional<PathError> error;
  // Explicit control points win when both lists are filled; tension then plays no part.
  if (!controlPoints.empty()) {
    const auto world = toWorldPoints(controlPoints);
    error = curve_.SetControlPoints(world, closed);
  } else {
    const auto world = toWorldPoints(points);
    error = curve_.SetAnchors(world, closed, tension);
  }
  if (error) {
    problem_ = error->message;
    return false;
  }
  return true;
}

bool Path::SetPoints(std::vector<glm::vec3> anchors, std::string* why) {
  const std::vector<glm::vec3> previous = points;
  const std::vector<glm::vec3> previousControl = controlPoints;
  points = std::move(anchors);
  // Left in place, the old control points would take precedence in Rebuild over the new anchors.
  controlPoints.clear();
  const std::uint64_t before = curve_.Version();
  if (!Rebuild()) {
    if (why) *why = problem_;
    points = previous;
    controlPoints = previousControl;
    // Brings the curve and problem_ back in line with the restored points; `why` is copied earlier
    // because this call clears problem_.
    Rebuild();
    return false;
  }
  if (curve_.Version() != before) changed.Raise();
  return true;
}

void RegisterPathComponents(ComponentRegistry& registry) { registry.Register<Path>("Path"); }

}  // namespace tr
