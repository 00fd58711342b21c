// TargetGroup: a set of weighted transforms that cameras can follow and look at as one. Each frame, before
// the cameras, its own object moves to the members' weighted centre; its rotation is left alone.
// A member whose object was destroyed counts as removed; members of weight 0 or less are ignored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"

namespace tr {

struct TargetGroupMember {
  Ref<Transform> transform;  // the member; empty once its object is destroyed
  float weight = 1.0f;       // share of the centre, relative to the other members
  float radius = 1.0f;       // size of the member to keep in view, units

  static void Describe(FieldTable<TargetGroupMember>& t) {
    t.Field("transform", &TargetGroupMember::transform)
        .Field("weight", &TargetGroupMember::weight)
        .Field("radius", &TargetGroupMember::radius);
  }
};

class TargetGroup : public Component {
 public:
  std::vector<TargetGroupMember> members;  // authored members; prefer AddMember / RemoveMember at run time

  static void Describe(TypeBuilder<TargetGroup>& t) { t.Field("members", &TargetGroup::members); }

  // Adds `member`, or updates its weight and radius when it already belongs to the group.
  void AddMember(Transform& member, float weight, float radius);
  void RemoveMember(Transform& member);
  // Members still alive.
  std::size_t memberCount() const;

  // Drops destroyed members and moves this object to the weighted centre (stays put with no member of
  // positive weight). Called by CameraSystem each frame before the cameras.
  void Refresh();
  // The weighted centre of the members, or this object's position when none counts.
  glm::vec3 centre() const;
  // Radius of a sphere about this object's position that encloses every member's sphere; 0 without members.
  // Not the smallest such sphere: it is centred where the cameras aim. Worked out once by Refresh for the
  // cameras of that frame (every camera framing a crowd of a thousand asks), anew at any other time.
  float boundingRadius() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool WeightedCentre(glm::vec3& out) const;
  float MeasureRadius() const;

  float refreshedRadius_ = 0.0f;                    // boundingRadius() as Refresh left it...
  std::uint64_t refreshedFor_ = ~std::uint64_t{0};  // ...for the cameras of this CameraSystem frame
};

}  // namespace tr
