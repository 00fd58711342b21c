/*
 * Builds the document as a dormant scene, lets the game's own PathEvents place the triggers, and
 * writes the differences back into the document. Each trigger's pose is recorded before placing,
 * or just after its spawn, and compared with its pose at the end, so parts that did not change
 * keep their text. A moved trigger is written to its own description, and a created one becomes a
 * new child of the owner plus an "@id" in the event list. All edits go to a copy that replaces the
 * document when no error was added.
 */
#include "tools/EventPlacer.h"

#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/data/Template.h"
#include "platform/path/PathComponent.h"
#include "tools/DormantScene.h"
#include "track/TrackEvents.h"

namespace tr {

namespace {

constexpr float kPositionTolerance = 5.0e-4f;  // units: smaller moves are rounding, not placement
constexpr float kRotationTolerance = 1.0e-3f;  // degrees
constexpr int kDecimals = 4;

struct TriggerPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

TriggerPose LocalPose(const SceneObject& o) { return {o.transform().localPosition(), o.transform().localRotation()}; }

// Each axis is judged alone: a move of (0.0004, 0.0004, 0) counts as none, though it is longer
// than the tolerance.
bool PositionMoved(const TriggerPose& a, const TriggerPose& b) {
  const glm::vec3 d = glm::abs(a.position - b.position);
  return d.x > kPositionTolerance || d.y > kPositionTolerance || d.z > kPositionTolerance;
}

bool RotationMoved(const TriggerPose& a, const TriggerPose& b) {
  // The angle of the rotation between them, from its vector part (acos near 1 is too coarse in floats).
  const glm::quat between = b.rotation * glm::inverse(a.rotation);
  const float halfSine = glm::length(glm::vec3(between.x, between.y, between.z));
  // The length is the sine of half the angle: a quarter turn gives 0.707, asin 45 degrees, doubled
  // 90. Rounding can lift a half turn just above 1, where asin gives NaN; NaN fails the comparison
  // and the turn would pass as unmoved, hence the min.
  const float degrees = glm::degrees(2.0f * std::asin(std::min(halfSine, 1.0f)));
  return degrees > kRotationTolerance;
}

OrderedJson Vector(const glm::vec3& v) {
  return OrderedJson::array({RoundedNumber(static_cast<double>(v.x), kDecimals),
                             RoundedNumber(static_cast<double>(v.y), kDecimals),
                             RoundedNumber(static_cast<double>(v.z), kDecimals)});
}

// Euler degrees as authors read them: each angle in (-180, 180].
glm::vec3 ReadableEuler(const glm::quat& q) {
  glm::vec3 e = ToEulerDegrees(q);
  for (int i = 0; i < 3; ++i) {
    if (e[i] > 180.0f) e[i] -= 360.0f;
  }
  return e;
}

// Sets the parts of `now` that differ from `before` on the description at `at`.
bool WritePose(SceneDocument& document, const SceneDocument::Pointer& at, const TriggerPose& before,
               const TriggerPose& now, std::string& error) {
  // A part within tolerance is left as the author wrote it. If the rotation fails, the position is
  // already written, which does no harm as the caller drops its copy on any error.
  if (PositionMoved(before, now) && !document.Set(at, "position", Vector(now.position), error)) return false;
  if (RotationMoved(before, now) && !document.Set(at, "rotation", Vector(ReadableEuler(now.rotation)), error)) {
    return false;
  }
  return true;
}

void CollectIds(const OrderedJson& descriptions, std::set<std::string>& ids) {
  if (!descriptions.is_array()) return;
  for (const OrderedJson& d : descriptions) {
    if (!d.is_object()) continue;
    if (d.contains("id") && d["id"].is_string()) ids.insert(d["id"].get<std::string>());
    if (d.contains("children")) CollectIds(d["children"], ids);
  }
}

// A new id for the trigger of event `index`, from the owner's id ("events" -> "events-trigger-3").
std::string NewTriggerId(const OrderedJson& owner, std::size_t index, std::set<std::string>& ids) {
  const std::string base =
      (owner.contains("id") && owner["id"].is_string() ? owner["id"].get<std::string>() : std::string("event")) +
      "-trigger-" + std::to_string(index + 1);
  std::string id = base;
  for (int n = 2; ids.count(id); ++n) id = base + "-" + std::to_string(n);
  // Taken at once, so that the next trigger of this run cannot get the same id.
  ids.insert(id);
  return id;
}

// How many components of `type` the root of a description gets from its template (and theirs).
std::size_t TemplateComponentsOfType(Assets& assets, const nlohmann::json& description, const std::string& type,
                                     int depth) {
  // The depth limit ends templates that refer to each other in a loop.
  if (depth > kTemplateDepthLimit || !description.contains("template") || !description["template"].is_string())
    return 0;
  DataErrors ignored;
  auto tmpl = assets.Load<Template>(description["template"].get<std::string>(), ignored);
  if (!tmpl) return 0;
  std::size_t n = TemplateComponentsOfType(assets, tmpl->description, type, depth + 1);
  if (tmpl->description.contains("components") && tmpl->description["components"].is_array()) {
    for (const nlohmann::json& c : tmpl->description["components"]) {
      if (c.is_object() && c.contains("type") && c["type"] == type) ++n;
    }
  }
  return n;
}

// Where in the owner's description the list of `events` was read from.
std::optional<SceneDocument::Pointer> FindEventList(Assets& assets, const OrderedJson& owner,
                                                    const SceneDocument::Pointer& ownerAt, const PathEvents& events,
                                                    std::string& why) {
  std::size_t k = 0;
  for (const auto& c : events.object().components()) {
    if (c.get() == &events) break;
    if (dynamic_cast<const PathEvents*>(c.get())) ++k;
  }
  // Counts on template components coming first on the object. If the template brings one
  // PathEvents and the scene adds two, k of 0 is the template's and k of 1 is the scene's first,
  // so seen starts at 1 below.
  const std::size_t fromTemplate = TemplateComponentsOfType(assets, nlohmann::json(owner), "PathEvents", 0);
  if (k >= fromTemplate && owner.contains("components") && owner["components"].is_array()) {
    std::size_t seen = fromTemplate;
    const OrderedJson& components = owner["components"];
    for (std::size_t j = 0; j < components.size(); ++j) {
      const OrderedJson& c = components[j];
      if (!c.is_object() || !c.contains("type") || c["type"] != "PathEvents") continue;
      // The count goes up for each PathEvents passed, matched or not; a match without a
      // "pathEvents" of its own falls through to "set" or the error.
      if (seen++ != k) continue;
      if (c.contains("pathEvents")) return ownerAt / "components" / j / "pathEvents";
    }
  }
  // This key names a component type without saying which one, so it is taken for the first
  // PathEvents alone.
  if (k == 0 && owner.contains("set") && owner["set"].is_object() && owner["set"].contains("PathEvents.pathEvents")) {
    return ownerAt / "set" / "PathEvents.pathEvents";
  }
  why = "the event list comes from the template; write \"pathEvents\" in this scene to let the tool fill it in";
  return std::nullopt;
}

struct TriggerRecord {
  TriggerPose before;    // as built from the file, or just after its spawn for a created one
  bool created = false;  // made by a pass of this run
};

}  // namespace

bool PlaceEventsInDocument(Engine& engine, SceneDocument& document, const std::string& file, int passes,
                           PlacementSummary& summary, DataErrors& errors) {
  std::unique_ptr<DormantScene> scene = DormantScene::Build(engine, document.root(), file, errors);
  if (!scene) return false;
  const std::vector<PathEvents*> all = scene->All<PathEvents>();
  summary.pathEvents = static_cast<int>(all.size());
  // The caller's list may hold earlier errors, so growth is tested, not emptiness. The loop
  // reports every bad path before the function gives up.
  const std::size_t loadErrors = errors.size();
  for (const PathEvents* pe : all) {
    if (pe->path) pe->path->curve();  // built on first use, which also finds its problem
    if (!pe->path && !pe->pathEvents.empty()) {
      errors.Add({file, pe->object().name(), "PathEvents.path", "no event path to place the triggers on"});
    } else if (pe->path && !pe->path->problem().empty()) {
      errors.Add({file, pe->path->object().name(), "Path", pe->path->problem()});
    }
  }
  if (errors.size() != loadErrors) return false;

  std::map<const SceneObject*, TriggerRecord> triggers;
  // Has to come before PlaceEvents, which moves the triggers and so loses where the file put them.
  // The map is keyed by object, so events that share a trigger share its record.
  for (const PathEvents* pe : all) {
    for (const PathEvent& e : pe->pathEvents) {
      if (const SceneObject* o = e.eventTrigger.get()) triggers.emplace(o, TriggerRecord{LocalPose(*o), false});
    }
  }
  // A new trigger needs two passes, one to make it and one to place it.
  for (int pass = 0; pass < passes; ++pass) {
    for (PathEvents* pe : all) pe->PlaceEvents();
    // A trigger made by this pass stands where its template puts it until the next pass places it.
    for (const PathEvents* pe : all) {
      for (const PathEvent& e : pe->pathEvents) {
        // emplace leaves an existing record alone, so triggers from the file keep created as false
        // and their first pose, and a created one keeps its spawn pose through later passes.
        if (const SceneObject* o = e.eventTrigger.get()) triggers.emplace(o, TriggerRecord{LocalPose(*o), true});
      }
    }
  }

  // Edit a copy, so that a scene with a problem is left untouched.
  SceneDocument edited = document;
  std::set<std::string> ids;
  CollectIds(edited.root()["objects"], ids);
  const std::size_t errorsBefore = errors.size();
  std::string problem;
  auto failed = [&](const std::string& owner, const std::string& field) {
    errors.Add({file, owner, field, problem});
    problem.clear();
  };
  for (const PathEvents* pe : all) {
    const SceneObject& owner = pe->object();
    const auto ownerAt = scene->DescriptionOf(owner);
    std::optional<SceneDocument::Pointer> listAt;
    bool listLooked = false;
    for (std::size_t i = 0; i < pe->pathEvents.size(); ++i) {
      const PathEvent& e = pe->pathEvents[i];
      const std::string field = "PathEvents.pathEvents" + IndexPart(i) + ".eventTrigger";
      const SceneObject* o = e.eventTrigger.get();
      if (!o) {
        problem = "no trigger could be made: \"eventTriggerTemplate\" names no template to spawn";
        failed(owner.name(), field);
        continue;
      }
      // Cannot miss: each trigger still in a list was recorded before the passes or after one of
      // them.
      const TriggerRecord& record = triggers.at(o);
      const TriggerPose now = LocalPose(*o);
      if (!record.created) {
        if (!PositionMoved(record.before, now) && !RotationMoved(record.before, now)) continue;
        const auto at = scene->DescriptionOf(*o);
        if (!at) {
          problem = "the trigger \"" + o->name() +
                    "\" is part of a template instance, so the tool cannot move it; refer to an object of its own "
                    "in this scene";
          failed(owner.name(), field);
          continue;
        }
        if (!WritePose(edited, *at, record.before, now, problem)) failed(owner.name(), field);
        ++summary.moved;
        continue;
      }
      if (!ownerAt) {
        problem = "the PathEvents object is part of a template instance, so the tool cannot add its triggers";
        failed(owner.name(), field);
        continue;
      }
      // Looked up once per PathEvents, and a failure ends its loop, so the missing list is
      // reported once and not for each event.
      if (!listLooked) {
        listLooked = true;
        listAt = FindEventList(engine.assets(), edited.root()[*ownerAt], *ownerAt, *pe, problem);
        if (listAt) {
          const OrderedJson& list = edited.root()[*listAt];
          // Event i is written to entry i of this list, so both must have the same length.
          if (!list.is_array() || list.size() != pe->pathEvents.size()) {
            listAt.reset();
            problem = "the event list in the file is not the one the scene was built from";
          }
        }
      }
      if (!listAt) {
        failed(owner.name(), "PathEvents.pathEvents");
        break;
      }
      const std::string id = NewTriggerId(edited.root()[*ownerAt], i, ids);
      OrderedJson trigger = OrderedJson::object();
      trigger["template"] = pe->eventTriggerTemplate->path;
      trigger["id"] = id;
      if (PositionMoved(record.before, now)) trigger["position"] = Vector(now.position);
      if (RotationMoved(record.before, now)) trigger["rotation"] = Vector(ReadableEuler(now.rotation));
      // The override goes in only where the spawned object has the component it names; its value
      // comes from the event.
      if (o->GetComponent<EventTrigger>()) {
        trigger["set"] = OrderedJson::object({{"EventTrigger.cameraAngle", std::string(EnumName(e.cameraAngle))}});
      }
      // Appending leaves the positions of existing children unchanged, so the pointers from
      // DescriptionOf, taken when the scene was built, still fit the edited copy.
      const bool added = edited.root()[*ownerAt].contains("children")
                             ? edited.Append(*ownerAt / "children", trigger, problem)
                             : edited.Set(*ownerAt, "children", OrderedJson::array({trigger}), problem);
      if (!added || !edited.Set(*listAt / i, "eventTrigger", "@" + id, problem)) {
        failed(owner.name(), field);
        continue;
      }
      ++summary.created;
    }
  }
  // One failed event throws away the whole copy, including edits that worked.
  if (errors.size() != errorsBefore) return false;
  document = std::move(edited);
  return true;
}

}  // namespace tr
