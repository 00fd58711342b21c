// Smooth handles for a path authored as anchors only: turns anchors into Bezier control points.
// Checks nothing about counts or values; BezierPath validates before calling.
#pragma once

#include <span>
#include <vector>

#include <glm/vec3.hpp>

namespace tr {

// Control points (anchor, handle, handle, anchor, ...) through `anchors`: 3n+1 points open, 3n closed.
// At each anchor both handles lie on one line, so the path is smooth there. The line is the bisector of the
// turn (the directions to the next anchor and from the previous one, averaged as unit vectors); each handle
// reaches (2/3) x tension x the distance to the neighbour on its side. With tension 0.5 and evenly spaced
// anchors on a line this is Catmull-Rom; 0 gives straight segments; 0.586 turns four anchors on a
// square into the usual four-arc cubic circle. An open path's end anchors point their handle straight at their
// neighbour. Where the path turns right back (a closed path of two anchors) the handles go sideways, horizontally when
// they can, so the two segments bulge apart instead of folding onto each other.
std::vector<glm::vec3> ControlPointsFromAnchors(std::span<const glm::vec3> anchors, bool closed, float tension);

}  // namespace tr
