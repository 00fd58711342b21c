// EventPlacer: the level tool's placement of camera events — PathEvents::PlaceEvents run pass after pass in
// a dormant world, and what it changed written back into the scene document. It reads and writes no file.
#pragma once

#include <string>

#include "platform/data/DataError.h"
#include "platform/engine/Engine.h"
#include "tools/SceneDocument.h"

namespace tr {

// What is written back, where the author would have written it:
//  - a trigger created by a pass becomes a new child description of its PathEvents object, with a stable
//    id, and the event's `eventTrigger` refers to it;
//  - a trigger that a pass moved gets its description's "position" and "rotation" (Euler degrees),
//    rounded to 4 decimals so that a rerun finds nothing to change.
struct PlacementSummary {
  int pathEvents = 0;  // PathEvents components met
  int created = 0;     // triggers created
  int moved = 0;       // triggers whose position or rotation changed
};

// Returns false (with the reasons in `errors`, naming `file`) when the scene does not load or a change
// cannot be written back; the document is then left as it was.
bool PlaceEventsInDocument(Engine& engine, SceneDocument& document, const std::string& file, int passes,
                           PlacementSummary& summary, DataErrors& errors);

}  // namespace tr
