// `tumblerun-level preview`: draws the top view of a scene file (CoursePreview) into a PNG. Exit status 0,
// or 1 when the scene cannot be read or built or the picture cannot be written.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace tr {

struct PreviewOptions {
  std::string scene;                  // the scene file
  std::string out;                    // the PNG to write
  std::optional<std::string> assets;  // the assets folder, else the one holding the file's scenes/ folder
  std::optional<std::string> font;    // a TrueType font for the labels, else the game's own
  std::string executableDir;          // where the game's font is looked for beside the program
};

int RunPreview(const PreviewOptions& options, std::ostream& out, std::ostream& err);

}  // namespace tr
