/*
 * Handles the listed scene files one after another: each is located, read, given its triggers
 * inside an engine made for that file alone, and written back if its content changed. A failure at
 * any stage leaves the remaining stages of that file undone, so a scene whose placement failed is
 * not rewritten.
 */
#include "tools/PlaceEventsCommand.h"

#include <ostream>

#include "tools/EventPlacer.h"
#include "tools/SceneDocument.h"
#include "tools/SceneLocation.h"
#include "tools/ToolEngine.h"

namespace tr {

namespace {

bool PlaceInFile(const std::string& file, const PlaceEventsOptions& options, std::ostream& out, std::ostream& err) {
  std::string problem;
  const std::optional<SceneLocation> where = LocateScene(file, options.assets, problem);
  if (!where) {
    err << problem << "\n";
    return false;
  }
  if (where->assetPath == "scenes/build.json") {
    out << where->Name() << ": the build list, not a scene: skipped\n";
    // Counts as success, so a build list among the files does not turn the exit status into 1.
    return true;
  }
  std::optional<SceneDocument> document = SceneDocument::Read(where->file, where->Name(), problem);
  if (!document) {
    err << problem << "\n";
    return false;
  }
  DataErrors errors;
  ToolEngine tool(where->assetsDir.string(), 1, errors);
  errors.Clear();  // the ad configuration does not matter to placing triggers
  PlacementSummary summary;
  if (!PlaceEventsInDocument(tool.engine(), *document, where->Name(), options.passes, summary, errors)) {
    err << errors.ToString();
    return false;
  }
  bool written = false;
  if (!document->WriteIfChanged(written, problem)) {
    err << problem << "\n";
    return false;
  }
  out << where->Name() << ": " << summary.pathEvents << " PathEvents, " << summary.created << " trigger(s) created, "
      << summary.moved << " placed; " << (written ? "file rewritten" : "file unchanged") << "\n";
  return true;
}

}  // namespace

int RunPlaceEvents(const PlaceEventsOptions& options, std::ostream& out, std::ostream& err) {
  bool ok = true;
  // The call stands left of && so that it runs even after an earlier file failed; swapped round,
  // the first failure would skip the rest.
  for (const std::string& file : options.scenes) ok = PlaceInFile(file, options, out, err) && ok;
  return ok ? 0 : 1;
}

}  // namespace tr
