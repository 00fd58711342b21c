/*
 * Turns one scene file into a picture: the scene is located, read, built as a dormant scene in a
 * tool engine, drawn from above and saved as a PNG. A failure in any of these steps ends the run
 * with status 1, while a missing font only costs the picture its labels.
 */
#include "tools/PreviewCommand.h"

#include <filesystem>
#include <ostream>

#include "platform/render/Font.h"
#include "tools/CoursePreview.h"
#include "tools/DormantScene.h"
#include "tools/SceneDocument.h"
#include "tools/SceneLocation.h"
#include "tools/ToolEngine.h"

namespace tr {

namespace {

namespace fs = std::filesystem;

// The --font option, else the game's font in the assets folder, beside the program (a build folder's
// assets/fonts, an installed game's share/games/tumblerun/fonts), else the system's copy.
std::optional<Font> FindFont(const PreviewOptions& options, const fs::path& assetsDir, std::ostream& err) {
  std::vector<fs::path> candidates;
  // A font given by option is the sole candidate: if it cannot be used, the game's own font is not
  // tried in its place.
  if (options.font) {
    candidates.emplace_back(*options.font);
  } else {
    candidates.push_back(assetsDir / "fonts" / "DejaVuSans.ttf");
    if (!options.executableDir.empty()) {
      const fs::path exe(options.executableDir);
      candidates.push_back(exe / "assets" / "fonts" / "DejaVuSans.ttf");
      candidates.push_back(exe / ".." / "share" / "games" / "tumblerun" / "fonts" / "DejaVuSans.ttf");
    }
    candidates.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  }
  std::error_code ec;
  for (const fs::path& p : candidates) {
    // With the error_code overload, a path that cannot be examined counts as absent instead of
    // throwing.
    if (!fs::is_regular_file(p, ec)) continue;
    std::string error;
    if (std::optional<Font> font = Font::Load(p.string(), error)) return font;
    // A file that exists but does not load is reported, and the search goes on to the next
    // candidate.
    err << error << "\n";
  }
  err << "no font found for the labels (give one with --font): the picture has no text\n";
  return std::nullopt;
}

}  // namespace

int RunPreview(const PreviewOptions& options, std::ostream& out, std::ostream& err) {
  std::string problem;
  const std::optional<SceneLocation> where = LocateScene(options.scene, options.assets, problem);
  if (!where) {
    err << problem << "\n";
    return 1;
  }
  std::optional<SceneDocument> document = SceneDocument::Read(where->file, where->Name(), problem);
  if (!document) {
    err << problem << "\n";
    return 1;
  }
  DataErrors errors;
  ToolEngine tool(where->assetsDir.string(), 1, errors);
  // Drops what the engine's setup reported, so that a failed build below prints its own errors
  // only.
  errors.Clear();
  std::unique_ptr<DormantScene> scene = DormantScene::Build(tool.engine(), document->root(), where->Name(), errors);
  if (!scene) {
    err << errors.ToString();
    return 1;
  }
  std::optional<Font> font = FindFont(options, where->assetsDir, err);
  PreviewSettings settings;
  settings.title = where->Name();
  const Image picture = DrawCoursePreview(*scene, settings, font ? &*font : nullptr);
  if (!WritePng(options.out, picture, problem)) {
    err << problem << "\n";
    return 1;
  }
  out << where->Name() << ": top view written to " << options.out << " (" << picture.width << "x" << picture.height
      << " px)\n";
  return 0;
}

}  // namespace tr
