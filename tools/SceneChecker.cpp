/*
 * Checks a built but dormant scene against the rules a level has to meet, and collects every
 * breach as an error instead of stopping at the first. CheckSceneData runs a DataChecker, which
 * first finds the match controller and from it whether the scene is a level, and of which type.
 * Paths, camera events, spikes, camera angles and level loaders are checked in any scene; runners,
 * lanes and crowds only in a level. The facts found are returned, while the problems go to the
 * caller's DataErrors.
 */
#include "tools/SceneChecker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "camera/CameraController.h"
#include "match/GameManager.h"
#include "match/LevelLoader.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/path/PathComponent.h"
#include "platform/physics/Collider.h"
#include "runners/BonusCharacterController.h"
#include "tools/ColliderShape.h"
#include "tools/DormantScene.h"
#include "tools/LevelConventions.h"
#include "track/Hazards.h"
#include "track/TrackEvents.h"

namespace tr {

namespace {

constexpr float kPlacedTolerance = 0.01f;       // units between a trigger and its point on the event path
constexpr float kPlacedAngleTolerance = 0.05f;  // degrees
constexpr std::size_t kFewestLanes = 3;         // the player wins only while two other runners still run

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// %g drops trailing zeros, so 0.05 appears in a message as 0.05 and not as 0.050000, which
// std::to_string would give.
std::string Number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// Serves for a single Run. It holds references to the scene, the context and the error list, so
// all three must outlive it; the file name is copied because each error carries it.
class DataChecker {
 public:
  DataChecker(DormantScene& scene, const CheckContext& context, DataErrors& errors)
      : scene_(scene), context_(context), errors_(errors), file_(scene.file()) {}

  SceneFacts Run() {
    SceneFacts facts;
    // Inactive controllers do not count: a scene whose only GameManager is switched off is not
    // treated as a level.
    const std::vector<GameManager*> managers = Active(scene_.All<GameManager>());
    if (!managers.empty()) {
      facts.isLevel = true;
      facts.levelType = managers.front()->levelType;
      if (managers.size() > 1) {
        // Reported on the second controller, as the first is the one whose type and templates the
        // other checks use.
        Problem(*managers[1], "GameManager",
                std::to_string(managers.size()) + " match controllers: the level keeps only the first");
      }
    }
    // CheckPaths has to come first: it calls curve() on each path, and the later checks read
    // problem() without doing so themselves.
    CheckPaths();
    CheckEventPath(facts);
    CheckPathEvents();
    CheckSpikes();
    if (facts.isLevel) {
      CheckRunners(*managers.front());
      CheckLanesReachFinish(facts);
      CheckCrowds(*managers.front(), facts);
    }
    CheckCameraAngles();
    CheckLevelLoaders();
    return facts;
  }

 private:
  template <class T>
  std::vector<T*> Active(std::vector<T*> all) const {
    // Works on the vector passed by value, so the filtering touches only this copy and keeps the
    // order, which decides which component is the first.
    std::erase_if(all, [&](T* c) { return !scene_.ActiveInScene(c->object()); });
    return all;
  }

  void Problem(const SceneObject& object, const std::string& field, const std::string& message) {
    errors_.Add({file_, object.name(), field, message});
  }
  void Problem(const Component& c, const std::string& field, const std::string& message) {
    Problem(c.object(), field, message);
  }
  // For faults that belong to no single object, such as something absent from the scene; object
  // and field stay empty.
  void SceneProblem(const std::string& message) { errors_.Add({file_, "", "", message}); }

  // A lane is any active path not named as the event path. The name alone decides, so an event
  // path with a misspelt name is counted as a lane.
  std::vector<Path*> Lanes() const {
    std::vector<Path*> lanes = Active(scene_.All<Path>());
    std::erase_if(lanes, [](Path* p) { return p->object().name() == kEventPathName; });
    return lanes;
  }

  void CheckPaths() {
    for (Path* p : scene_.All<Path>()) {
      // Called for its effect on problem(), which is read next; the curve itself is not needed
      // here. Inactive paths are included.
      p->curve();
      if (!p->problem().empty())
        Problem(*p, p->controlPoints.empty() ? "Path.points" : "Path.controlPoints", p->problem());
    }
  }

  // Two or more event paths are an error in any scene, but a missing one only in a race, so a
  // bonus level may do without. The component check waits for exactly one candidate, since with
  // several it is unclear which is meant.
  void CheckEventPath(const SceneFacts& facts) {
    std::vector<Path*> named = Active(scene_.All<Path>());
    std::erase_if(named, [](Path* p) { return p->object().name() != kEventPathName; });
    if (named.size() > 1) {
      SceneProblem(std::to_string(named.size()) + " paths are named " + Quoted(kEventPathName) +
                   ": exactly one carries the camera events and is never raced on");
    } else if (named.empty() && facts.isLevel && facts.levelType == LevelType::Race) {
      SceneProblem("no path is named " + Quoted(kEventPathName) +
                   ": a race needs one path for its camera events, which no runner takes");
    }
    if (named.size() == 1 && !named.front()->object().GetComponent<PathEvents>()) {
      Problem(*named.front(), "PathEvents",
              "the event path has no PathEvents component, so the level has no camera events");
    }
  }

  void CheckPathEvents() {
    for (PathEvents* pe : scene_.All<PathEvents>()) {
      const Path* path = pe->path.get();
      if (!path) {
        Problem(*pe, "PathEvents.path", "no event path: the camera events have nowhere to be placed");
      } else if (path->object().name() != kEventPathName) {
        Problem(*pe, "PathEvents.path",
                "places the camera events on " + Quoted(path->object().name()) +
                    ", a path that runners race on; point it at the " + Quoted(kEventPathName));
      }
      // The events are checked even when the path is null; CheckEvent then leaves out the
      // comparison of positions.
      for (std::size_t i = 0; i < pe->pathEvents.size(); ++i) CheckEvent(*pe, i, path);
    }
  }

  // Without a trigger object there is nothing more to examine, so that case returns at once. A
  // missing component and a missing volume are independent, and one event can be reported for both
  // as well as for its position.
  void CheckEvent(const PathEvents& pe, std::size_t i, const Path* path) {
    const PathEvent& e = pe.pathEvents[i];
    const std::string field = "PathEvents.pathEvents" + IndexPart(i) + ".eventTrigger";
    const SceneObject* trigger = e.eventTrigger.get();
    if (!trigger) {
      Problem(pe, field, "the event has no trigger object: run tumblerun-level place-events on this scene");
      return;
    }
    if (!trigger->GetComponent<EventTrigger>()) {
      Problem(pe, field, "the trigger object " + Quoted(trigger->name()) + " has no EventTrigger component");
    }
    bool volume = false;
    for (const auto& c : trigger->components()) {
      // One collider with isTrigger is enough, whichever it is among the components; solid
      // colliders beside it do no harm.
      if (const auto* collider = dynamic_cast<const Collider*>(c.get())) volume = volume || collider->isTrigger;
    }
    if (!volume) {
      Problem(pe, field,
              "the trigger object " + Quoted(trigger->name()) + " has no trigger volume (a collider with isTrigger)");
    }
    // A null path gives no position to compare with, and a path with a problem was already
    // reported by CheckPaths.
    if (!path || !path->problem().empty()) return;
    const glm::vec3 at = path->PointAtDistance(e.distance, EndOfPath::Loop);
    const float off = glm::distance(at, trigger->transform().position());
    // The turn that leads from the trigger's rotation to the path's, which is the identity when
    // they agree. Point and rotation must be taken with the same distance and end mode, or they
    // would describe different places.
    const glm::quat between =
        path->RotationAtDistance(e.distance, EndOfPath::Loop) * glm::inverse(trigger->transform().rotation());
    // The vector part of a unit quaternion has length sin(angle / 2): a turn of 10 degrees gives
    // 0.0872, whose arcsine is 5 degrees, doubled to 10. The min keeps a length rounded to just
    // above 1 from making asin return NaN.
    const float turned =
        glm::degrees(2.0f * std::asin(std::min(1.0f, glm::length(glm::vec3(between.x, between.y, between.z)))));
    if (off > kPlacedTolerance || turned > kPlacedAngleTolerance) {
      Problem(pe, field,
              "the trigger " + Quoted(trigger->name()) + " is not at distance " +
                  Number(static_cast<double>(e.distance)) + " on the event path (" + Number(static_cast<double>(off)) +
                  " units and " + Number(static_cast<double>(turned)) +
                  " degrees off): run tumblerun-level place-events");
    }
  }

  void CheckSpikes() {
    for (Spikes* s : scene_.All<Spikes>()) {
      // Written as a negated >= so that a NaN time is reported too; a plain < would let it
      // through.
      if (!(s->attackTime >= Spikes::kMinAttackTime)) {
        Problem(*s, "Spikes.attackTime",
                "must be at least 0.05 s (it is " + Number(static_cast<double>(s->attackTime)) +
                    "): the spikes would change state every frame");
      }
    }
  }

  // A race needs both templates, and each is reported separately. Otherwise one source of runners
  // is enough: the bonus template, or an active crowd already in the scene.
  void CheckRunners(const GameManager& match) {
    if (match.levelType == LevelType::Race) {
      if (!match.playerTemplate)
        Problem(match, "GameManager.playerTemplate", "empty: no player runner would be spawned");
      if (!match.enemyTemplate) Problem(match, "GameManager.enemyTemplate", "empty: no enemy runner would be spawned");
    } else if (!match.playerBonusTemplate && Active(scene_.All<BonusCharacterController>()).empty()) {
      Problem(match, "GameManager.playerBonusTemplate", "empty, and no crowd stands in the scene: nobody would run");
    }
  }

  void CheckLanesReachFinish(const SceneFacts& facts) {
    const std::vector<Path*> lanes = Lanes();
    // The lane count matters only in a race, whereas the finish line below is required of every
    // level.
    if (facts.levelType == LevelType::Race && lanes.size() < kFewestLanes) {
      SceneProblem(std::to_string(lanes.size()) +
                   " lane(s): the player wins only by arriving while two other runners "
                   "still run, so a race needs at least " +
                   std::to_string(kFewestLanes) + " lanes");
    }
    // Trigger colliders of all active Finish objects are pooled, and a lane has to pass through
    // just one of them. Solid colliders are left out, as are those for which ColliderShape::Of
    // yields no shape.
    std::vector<ColliderShape> finish;
    for (Finish* f : Active(scene_.All<Finish>())) {
      for (const auto& c : f->object().components()) {
        const auto* collider = dynamic_cast<const Collider*>(c.get());
        if (!collider || !collider->isTrigger) continue;
        if (auto shape = ColliderShape::Of(*collider)) finish.push_back(*shape);
      }
    }
    if (finish.empty()) {
      SceneProblem("no finish line: no object with a Finish component and a trigger volume, so no runner can arrive");
      // Without this return each lane would be reported as well, all for the same missing finish
      // line.
      return;
    }
    for (Path* lane : lanes) {
      // A path with a problem was reported by CheckPaths; testing its course would only add a
      // second message for the same cause.
      if (!lane->problem().empty()) continue;
      const bool reaches = std::any_of(finish.begin(), finish.end(),
                                       [&](const ColliderShape& s) { return PathPassesThrough(*lane, s); });
      if (!reaches) {
        Problem(*lane, "Path",
                "the lane never passes through the finish line's trigger volume: its runner cannot arrive");
      }
    }
  }

  void CheckCrowds(const GameManager& match, const SceneFacts& facts) {
    std::vector<BonusCharacterController*> crowds = Active(scene_.All<BonusCharacterController>());
    if (match.playerBonusTemplate && facts.levelType == LevelType::Bonus) {
      // The crowd of a bonus level may exist only inside the template, so the template is built
      // here to let the loop below examine it like a crowd standing in the scene. Errors from the
      // building go to the same list.
      if (SceneObject* spawned = scene_.BuildTemplate(*match.playerBonusTemplate, errors_)) {
        spawned->GetComponentsInChildren(crowds);
      }
    }
    if (facts.levelType == LevelType::Bonus && crowds.empty()) {
      Problem(match, "GameManager.playerBonusTemplate", "a bonus level without a crowd (BonusCharacterController)");
    }
    for (const BonusCharacterController* crowd : crowds) {
      // Tested first so that the cast in the next branch sees a positive number; -1 would turn
      // into a huge size_t. With 10 characters and 6 spawn points, the next branch reports that
      // only 6 members would run.
      if (crowd->characters < 1) {
        Problem(*crowd, "BonusCharacterController.characters",
                "is " + std::to_string(crowd->characters) + ": with no member the crowd can never finish");
      } else if (crowd->spawnPoints.size() < static_cast<std::size_t>(crowd->characters)) {
        Problem(*crowd, "BonusCharacterController.spawnPoints",
                std::to_string(crowd->spawnPoints.size()) + " spawn points for " + std::to_string(crowd->characters) +
                    " characters: only " + std::to_string(crowd->spawnPoints.size()) +
                    " members would run; add spawn points or lower characters");
      }
      // Members are the crowd object's children and their places on the path are local positions.
      const glm::mat4& pose = crowd->transform().localToWorld();
      // Column 3 of the matrix is the world position, and the diagonal is 1 on each axis for an
      // unturned, unscaled object. A quarter turn about Y makes two of the entries 0, and a scale
      // of 2 makes them 2. The tolerance of 0.001 absorbs rounding from the parents' transforms.
      if (glm::length(glm::vec3(pose[3])) > 1e-3f || std::abs(pose[0][0] - 1.0f) > 1e-3f ||
          std::abs(pose[1][1] - 1.0f) > 1e-3f || std::abs(pose[2][2] - 1.0f) > 1e-3f) {
        Problem(*crowd, "position",
                "the crowd's object must stand at the world origin without rotation or scale: its members' places "
                "on the path are their local positions");
      }
      if (!crowd->bonusCharacterTemplate) {
        Problem(*crowd, "BonusCharacterController.bonusCharacterTemplate", "empty: no member would be spawned");
      }
    }
  }

  // Gathers the camera angles the scene can switch to, then requires for each a virtual camera
  // whose object bears the angle's enum name and which the director lists.
  void CheckCameraAngles() {
    // Each angle in use, with the first place that uses it.
    std::map<CameraAngle, std::string> used;
    std::vector<const SceneObject*> listedTriggers;
    const std::vector<CameraController*> directors = Active(scene_.All<CameraController>());
    for (const CameraController* c : directors) {
      // emplace leaves an existing entry alone, so the order of the three loops decides which user
      // a message names: directors, then event lists, then separate triggers.
      used.emplace(c->cameraAngle, Quoted(c->object().name()) + " CameraController.cameraAngle");
    }
    for (const PathEvents* pe : scene_.All<PathEvents>()) {
      for (std::size_t i = 0; i < pe->pathEvents.size(); ++i) {
        used.emplace(pe->pathEvents[i].cameraAngle,
                     Quoted(pe->object().name()) + " PathEvents.pathEvents" + IndexPart(i) + ".cameraAngle");
        if (const SceneObject* t = pe->pathEvents[i].eventTrigger.get()) listedTriggers.push_back(t);
      }
    }
    // A trigger of the list takes the list's angle; only a trigger of its own keeps its field.
    for (const EventTrigger* t : scene_.All<EventTrigger>()) {
      // Compared by object address, so two triggers with the same name are not confused.
      if (std::find(listedTriggers.begin(), listedTriggers.end(), &t->object()) != listedTriggers.end()) continue;
      used.emplace(t->cameraAngle, Quoted(t->object().name()) + " EventTrigger.cameraAngle");
    }
    const bool events = !scene_.All<PathEvents>().empty() || !scene_.All<EventTrigger>().empty();
    if (directors.empty()) {
      // A scene with neither a director nor camera events is valid and passes silently.
      if (events) SceneProblem("camera events but no CameraController to switch the cameras");
      return;
    }
    // Only the first active director's list counts; a camera listed by another one is still
    // reported as not in the list.
    const CameraController& director = *directors.front();
    const std::vector<VirtualCamera*> cameras = scene_.All<VirtualCamera>();
    for (const auto& [angle, user] : used) {
      const std::string_view name = EnumName(angle);
      // Empty entries in the list are stepped over by testing the reference before its name is
      // read.
      const bool listed = std::any_of(director.cameras.begin(), director.cameras.end(),
                                      [&](const Ref<VirtualCamera>& c) { return c && c->object().name() == name; });
      if (listed) continue;
      // Separates two remedies: a camera that exists only needs listing, while one found nowhere
      // in the scene has to be made.
      const bool exists = std::any_of(cameras.begin(), cameras.end(),
                                      [&](const VirtualCamera* c) { return c->object().name() == name; });
      Problem(director, "CameraController.cameras",
              exists ? "the camera " + Quoted(name) + " (used by " + user + ") is not in the list: add it"
                     : "no virtual camera named " + Quoted(name) + ", but " + user + " switches to it");
    }
  }

  void CheckLevelLoaders() {
    for (const LevelLoader* loader : Active(scene_.All<LevelLoader>())) {
      CheckRange(*loader, "LevelLoader.raceScenes", loader->raceScenes, LevelType::Race);
      CheckRange(*loader, "LevelLoader.bonusScenes", loader->bonusScenes, LevelType::Bonus);
      if (!InBuildList(loader->selectedLevelID)) {
        Problem(*loader, "LevelLoader.selectedLevelID", NotInBuildList(loader->selectedLevelID));
      }
    }
  }

  bool InBuildList(int index) const {
    // The sign is tested before the cast, since a negative index would otherwise become a very
    // large unsigned one.
    return index >= 0 && static_cast<std::size_t>(index) < context_.buildList.size();
  }
  std::string NotInBuildList(int index) const {
    return "build index " + std::to_string(index) + " is not in scenes/build.json (it lists " +
           std::to_string(context_.buildList.size()) + " scenes)";
  }

  // Both ends belong to the range: first 2 and last 4 check 2, 3 and 4, and equal ends check a
  // single scene.
  void CheckRange(const LevelLoader& loader, const std::string& field, const LevelLoader::Range& range,
                  LevelType kind) {
    if (range.first > range.last) {
      Problem(loader, field,
              "first (" + std::to_string(range.first) + ") is above last (" + std::to_string(range.last) + ")");
      return;
    }
    const std::string wanted = kind == LevelType::Race ? "race" : "bonus";
    for (int i = range.first; i <= range.last; ++i) {
      if (!InBuildList(i)) {
        Problem(loader, field, NotInBuildList(i));
        // Stops at the first index outside the build list, so a range reaching far beyond it gives
        // one message instead of one per index. A scene of the wrong kind does not stop the loop,
        // so each of those is named.
        return;
      }
      const std::string& path = context_.buildList[static_cast<std::size_t>(i)];
      // The type comes from the caller's levelTypeOf; if that function is not set, the index is
      // reported as no level.
      const std::optional<LevelType> type = context_.levelTypeOf ? context_.levelTypeOf(i) : std::nullopt;
      if (!type) {
        Problem(loader, field,
                "build index " + std::to_string(i) + " (" + path +
                    ") is no level: it has no match controller, or it does not load");
      } else if (*type != kind) {
        Problem(loader, field, "build index " + std::to_string(i) + " (" + path + ") is not a " + wanted + " level");
      }
    }
  }

  DormantScene& scene_;
  const CheckContext& context_;
  DataErrors& errors_;
  std::string file_;
};

}  // namespace

SceneFacts CheckSceneData(DormantScene& scene, const CheckContext& context, DataErrors& errors) {
  return DataChecker(scene, context, errors).Run();
}

// Picks the first active GameManager, as Run does, so both agree on a scene's type. An empty
// result means the scene is not a level.
std::optional<LevelType> LevelTypeOf(const DormantScene& scene) {
  for (const GameManager* m : scene.All<GameManager>()) {
    if (scene.ActiveInScene(m->object())) return m->levelType;
  }
  return std::nullopt;
}

}  // namespace tr
