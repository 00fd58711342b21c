/*
 * Takes the scene files of the options one after another and turns what it finds into printed
 * lines and an exit status. Each file is located, run through the loader's check, built as a
 * dormant scene for the data checks and, if it is a level in the build list, played; a step that
 * cannot go on ends that file only, and the next one still gets its turn. Two counters run through
 * all files and decide the status. Results that belong to an assets folder are kept between files,
 * so scenes of the same folder share them.
 */
#include "tools/CheckCommand.h"

#include <algorithm>
#include <map>
#include <ostream>
#include <set>

#include "platform/data/BuildList.h"
#include "tools/DormantScene.h"
#include "tools/LevelStats.h"
#include "tools/MatchSampler.h"
#include "tools/SceneChecker.h"
#include "tools/SceneDocument.h"
#include "tools/SceneLocation.h"
#include "tools/ToolEngine.h"

namespace tr {

namespace {

constexpr const char* kBuildListPath = "scenes/build.json";

// Made for a single Run: the counters and caches are never reset, and the options and streams are
// held by reference, so they must outlive the object.
class CheckRun {
 public:
  CheckRun(const CheckOptions& options, std::ostream& out, std::ostream& err)
      : options_(options), out_(out), err_(err) {}

  int Run() {
    for (const std::string& file : options_.scenes) CheckFile(file);
    // Stays empty when no level was played, for example with runs at 0, and then no figures are
    // printed.
    if (!stats_.empty()) {
      if (options_.json) {
        PrintStatsJson(out_, stats_);
      } else {
        PrintStatsTable(out_, stats_);
      }
    }
    out_ << problems_ << " data problem(s), " << unended_ << " match(es) that did not end\n";
    return problems_ > 0 || unended_ > 0 ? 1 : 0;
  }

 private:
  // An empty error list prints and counts nothing, so callers pass theirs without looking. Both
  // overloads return void, which lets CheckFile write "return Report(...)" to report and stop in
  // one step.
  void Report(const DataErrors& errors) {
    for (const DataError& e : errors.all()) out_ << e.ToString() << "\n";
    problems_ += static_cast<int>(errors.size());
  }
  void Report(const std::string& line) {
    out_ << line << "\n";
    ++problems_;
  }

  // The build list of an assets folder, read once; its problems are reported once.
  const std::vector<std::string>& BuildListOf(const SceneLocation& where, Engine& engine) {
    // The folder is the key, and a list that failed to load is stored as an empty one, so a second
    // scene of that folder neither reads it nor reports it again.
    const std::string key = where.assetsDir.string();
    if (auto it = buildLists_.find(key); it != buildLists_.end()) return it->second;
    DataErrors errors;
    std::vector<std::string> scenes;
    if (engine.LoadBuildList(errors)) scenes = engine.buildList().scenes;
    Report(errors);
    // The returned reference stays valid as more folders are added, because std::map does not move
    // its entries.
    return buildLists_[key] = scenes;
  }

  void CheckFile(const std::string& file) {
    std::string problem;
    const std::optional<SceneLocation> where = LocateScene(file, options_.assets, problem);
    if (!where) return Report(problem);
    if (where->assetPath.empty()) {
      return Report(file + ": the scene is not inside its assets folder " + where->assetsDir.generic_string() +
                    ", so it cannot be loaded by build index (pass --assets)");
    }
    const std::string name = where->assetPath;
    DataErrors errors;
    auto tool = std::make_unique<ToolEngine>(where->assetsDir.string(), 1, errors);
    // The assets folder's configuration is reported with the first of its scenes.
    if (configChecked_.insert(where->assetsDir.string()).second) Report(errors);
    // Drops the configuration's errors, reported or not; without this they would be printed and
    // counted again with the scene's own.
    errors.Clear();
    const std::vector<std::string> buildList = BuildListOf(*where, tool->engine());
    // The build list may itself be given as a file. It is no scene, so it branches off before the
    // scene loader sees it.
    if (name == kBuildListPath) return CheckBuildList(*where, buildList, tool->engine());

    // Everything the loader reports comes first; a scene that does not load cannot be checked further.
    if (!tool->engine().builder().CheckScene(name, errors)) return Report(errors);
    std::optional<SceneDocument> document = SceneDocument::Read(where->file, name, problem);
    if (!document) return Report(problem);
    SceneFacts facts;
    {
      // The inner block destroys the scene before tool.reset() below destroys the engine it was
      // built in; only the facts are carried out.
      std::unique_ptr<DormantScene> scene = DormantScene::Build(tool->engine(), document->root(), name, errors);
      if (!scene) return Report(errors);
      CheckContext context;
      context.buildList = buildList;
      // Captures the engine and the build list by reference, so it may only be called while this
      // block runs.
      context.levelTypeOf = [&](int index) { return LevelTypeAt(*where, buildList, index, tool->engine()); };
      facts = CheckSceneData(*scene, context, errors);
    }
    // Problems found up to here do not stop the file: a scene that could be built still goes on to
    // its matches.
    Report(errors);
    tool.reset();  // the matches make engines of their own

    // The position in the list is the build index the matches load by, so the third entry plays as
    // index 2; of duplicate entries the first one counts.
    const auto at = std::find(buildList.begin(), buildList.end(), name);
    if (at == buildList.end()) {
      return Report(std::string(kBuildListPath) + ": field \"scenes\": " + name +
                    " is not in the build list, so its matches cannot be played");
    }
    if (!facts.isLevel) {
      out_ << name << ": no match controller (not a level): data checked, no match to play\n";
      return;
    }
    if (options_.runs > 0) PlayMatches(*where, static_cast<int>(at - buildList.begin()));
  }

  void CheckBuildList(const SceneLocation& where, const std::vector<std::string>& buildList, Engine& engine) {
    for (std::size_t i = 0; i < buildList.size(); ++i) {
      if (!engine.assets().Exists(buildList[i])) {
        Report(std::string(kBuildListPath) + ": field \"scenes[" + std::to_string(i) + "]\": no such scene \"" +
               buildList[i] + "\"");
      }
    }
    out_ << where.assetPath << ": the build list, " << buildList.size() << " scene(s)\n";
  }

  // The index must be a valid position in buildList, as it is not checked here. A scene that
  // cannot be read or built is remembered as having no type, so it is tried just once.
  std::optional<LevelType> LevelTypeAt(const SceneLocation& where, const std::vector<std::string>& buildList, int index,
                                       Engine& engine) {
    const std::string key = where.assetsDir.string() + "#" + std::to_string(index);
    if (auto it = levelTypes_.find(key); it != levelTypes_.end()) return it->second;
    std::optional<LevelType> type;
    std::string problem;
    const std::filesystem::path file = where.assetsDir / buildList[static_cast<std::size_t>(index)];
    if (std::optional<SceneDocument> doc =
            SceneDocument::Read(file, buildList[static_cast<std::size_t>(index)], problem)) {
      DataErrors ignored;  // that scene's own problems are reported when it is checked
      if (auto scene = DormantScene::Build(engine, doc->root(), buildList[static_cast<std::size_t>(index)], ignored)) {
        type = LevelTypeOf(*scene);
      }
    }
    return levelTypes_[key] = type;
  }

  // The progress line goes to err_, which keeps it out of the results on out_.
  void PlayMatches(const SceneLocation& where, int buildIndex) {
    err_ << where.assetPath << ": playing " << options_.runs << " match(es)\n";
    LevelStats stats;
    stats.scene = where.assetPath;
    stats.buildIndex = buildIndex;
    for (int i = 0; i < options_.runs; ++i) {
      MatchSettings settings;
      settings.assetsDir = where.assetsDir.string();
      settings.buildIndex = buildIndex;
      // Seed 5 with 3 runs plays seeds 5, 6 and 7. The lines below print the seed, so one match
      // can be repeated with that seed and a single run.
      settings.seed = options_.seed + static_cast<std::uint64_t>(i);
      settings.timeLimit = options_.timeLimit;
      const MatchOutcome match = PlayMatch(settings);
      // A match with an error adds nothing to the figures, while one that ran out of time is still
      // added; both count as unended.
      if (!match.error.empty()) {
        // Trailing line breaks are cut so that the message stays on one line.
        std::string why = match.error;
        while (!why.empty() && why.back() == '\n') why.pop_back();
        out_ << where.assetPath << ": the match with seed " << settings.seed << " failed: " << why << "\n";
        ++unended_;
        continue;
      }
      stats.Add(match);
      if (options_.verbose) out_ << "seed=" << settings.seed << " " << match.report.ToText() << "\n";
      if (!match.ended) {
        out_ << where.assetPath << ": the match with seed " << settings.seed << " did not end within "
             << options_.timeLimit << " s\n";
        ++unended_;
      }
    }
    // Stored even if each match failed, so the printers can receive a level without any matches.
    stats_.push_back(std::move(stats));
  }

  const CheckOptions& options_;
  std::ostream& out_;
  std::ostream& err_;
  int problems_ = 0;
  int unended_ = 0;
  std::vector<LevelStats> stats_;
  std::set<std::string> configChecked_;
  std::map<std::string, std::vector<std::string>> buildLists_;
  // Keyed by folder, "#" and build index; an empty value means the type was looked for and not
  // found.
  std::map<std::string, std::optional<LevelType>> levelTypes_;
};

}  // namespace

int RunCheck(const CheckOptions& options, std::ostream& out, std::ostream& err) {
  return CheckRun(options, out, err).Run();
}

}  // namespace tr
