// A small obstacle course with a race interface on top, as one RenderFrame: what the render
// check draws to show the renderer at work. Sample content only; the game builds its own frames.
#pragma once

#include "platform/render/RenderFrame.h"
#include "platform/render/SpriteRegistry.h"

#include <glm/glm.hpp>

namespace tr {

// `time` (s) turns the hammers and bars, so successive frames move.
RenderFrame BuildSampleCourse(glm::ivec2 surfaceSize, const SpriteRegistry& sprites, float time = 0.0f);

}  // namespace tr
