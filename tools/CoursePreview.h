// CoursePreview: a top view of a level, drawn in software — the floor in its own colours, each lane as a
// coloured line, the event path dashed, hazards as marked shapes by type (spikes, rotating bars with their
// sweep, pendulums, other hazards), jump and ladder zones, billboards, the finish line chequered, and the
// camera events as labelled bands, a bonus crowd's starting places — with a title and a legend. +Z points
// up the picture, +X to the right. It reads a dormant scene (building the crowd template beside it) and
// runs nothing.
#pragma once

#include <string>

#include "platform/render/Image.h"

namespace tr {

class DormantScene;
class Font;

struct PreviewSettings {
  std::string title;         // first line of the header
  float longSide = 1200.0f;  // px that the course's longer extent is drawn at
};

// `font` may be null: the picture is drawn without text then.
Image DrawCoursePreview(DormantScene& scene, const PreviewSettings& settings, Font* font);

}  // namespace tr
