// SightBox: the geometry the occlusion fader asks of a mesh's bounds — whether a line of sight passes
// through the box (grown by a padding), and a cheap test that says "surely not" for boxes far from it.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace tr {

// A box of `size` about the origin of `toWorld`'s space, and the way back into that space.
struct SightBox {
  glm::mat4 toWorld{1.0f};
  glm::mat4 toLocal{1.0f};
  glm::vec3 size{1.0f};
};

// The box of `size` centred on `offset` in the space `localToWorld` maps to the world.
SightBox MakeSightBox(const glm::mat4& localToWorld, glm::vec3 offset, glm::vec3 size);

// Whether the segment from `from` to `to` meets the box grown by `padding` world units along each of its axes.
bool SegmentCrossesBox(const SightBox& box, glm::vec3 from, glm::vec3 to, float padding);

// The two lines of sight of a frame, from one eye: worked out once for every box tested against them.
struct SightLines {
  SightLines(glm::vec3 eye, glm::vec3 first, glm::vec3 second);
  glm::vec3 from;
  glm::vec3 a;
  glm::vec3 b;
  float longest;    // the longer line's length
  float eyeExtent;  // |from| summed over the axes: the scale of the rounding at the eye
};

// True only when neither line can meet the box of `size` about `offset` grown by up to `padding`: a sphere
// around it, with a margin for the rounding of the exact test. False when unsure (a degenerate matrix), so
// SegmentCrossesBox decides.
bool SurelyClearOfBoth(const glm::mat4& localToWorld, glm::vec3 offset, glm::vec3 size, const SightLines& lines,
                       float padding);

}  // namespace tr
