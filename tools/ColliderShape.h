// ColliderShape: a collider's volume in world space as the level tool needs it — whether a path runs
// through it, and its outline seen from above. Boxes are exact; spheres and capsules are tested at
// points along the path. It does not touch the physics engine.
#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace tr {

class Collider;
class Path;

struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  glm::mat4 toWorld{1.0f};   // the collider object's local-to-world matrix
  glm::vec3 center{0.0f};    // in the object's local space, units
  glm::vec3 halfSize{0.5f};  // box, local units
  float radius = 0.5f;       // sphere and capsule, local units
  float halfHeight = 1.0f;   // capsule: centre to tip along local Y, local units

  // nullopt for a collider type the tool does not know.
  static std::optional<ColliderShape> Of(const Collider& collider);

  bool Contains(const glm::vec3& worldPoint) const;
  // Whether the straight segment a-b touches the volume.
  bool Touches(const glm::vec3& a, const glm::vec3& b) const;
  // The outline seen from above as (x, z) points in order (a convex polygon).
  std::vector<glm::vec2> TopOutline() const;
};

// Whether the path runs through the volume somewhere between its start and its end.
bool PathPassesThrough(const Path& path, const ColliderShape& shape);

}  // namespace tr
