// CoursePreview: a top view of a level drawn in software — floor, lanes, hazards by type, zones, finish
// line, camera events and a bonus crowd's start — with a title and a legend. Reads a dormant scene; runs
// nothing.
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

// +Z points up the picture, +X to the right. Lanes are coloured lines, the event path dashed; spikes,
// rotating bars (with the circle they sweep), pendulums and other hazards have shapes of their own; the
// finish line is chequered and each camera event is a band in its angle's colour, labelled in the margin.
// `font` may be null: the picture is drawn without text then.
Image DrawCoursePreview(DormantScene& scene, const PreviewSettings& settings, Font* font);

}  // namespace tr
