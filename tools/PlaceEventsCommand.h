// `tumblerun-level place-events`: places the camera event triggers of scene files on their event paths
// and rewrites each file that changed, in its own formatting. Exit status 0, or 1 when a file could not
// be read, built or written (each reason one line on `err`).
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace tr {

struct PlaceEventsOptions {
  std::vector<std::string> scenes;    // scene files
  int passes = 2;                     // PlaceEvents passes: a trigger made by one is placed by the next
  std::optional<std::string> assets;  // the assets folder, else the one holding each file's scenes/ folder
};

int RunPlaceEvents(const PlaceEventsOptions& options, std::ostream& out, std::ostream& err);

}  // namespace tr
