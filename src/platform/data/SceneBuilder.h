// SceneBuilder: turns scene and template descriptions into live objects.
//
// An object description:
//   {"id": "bar", "name": "Bar", "tag": "Obstacle", "layer": 8 or "Obstacle", "active": true,
//    "position": [x,y,z], "rotation": [x,y,z] (degrees), "scale": s or [x,y,z],
//    "components": [{"type": "Rotating", "speed": -60, "rotatingPart": "@bar/Arm"}],
//    "children": [ ...object descriptions... ]}
// or a template instance, whose keys override the template's root:
//   {"template": "templates/spikes.json", "id": "s1", "position": [0,0,12],
//    "set": {"Spikes.beginAt": 0.5, "Blade/Animator.speed": 2}, "components": [...], "children": [...]}
// "@id" and "@id/Child/Path" reference objects of the same file; ids inside a template are its own.
//
// A scene file is {"objects": [...]}. Loading builds the whole scene first and only then replaces the
// current one, so a scene with a data error changes nothing and every error is reported.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Template.h"
#include "platform/data/TemplateCheckRecord.h"

namespace tr {

class SceneBuilder {
 public:
  SceneBuilder(World& world, Assets& assets, const ComponentRegistry& registry);

  // Creates a copy of `tmpl` (as a child of `parent` when given, keeping the template's local pose) and
  // runs its creation hooks before returning. nullptr, with the errors reported, on bad data.
  SceneObject* Spawn(const Template& tmpl, Transform* parent, DataErrors& errors);

  // Replaces the current scene (objects that survive scene loads stay). On bad data nothing changes.
  bool LoadScene(const std::string& path, DataErrors& errors);

  // Builds a scene file into a scratch world and reports every data error, touching nothing live.
  bool CheckScene(const std::string& path, DataErrors& errors);

  // Templates found clean for this content on an earlier run are not built again in a scratch world
  // (the templates they spawn are still checked); those checked clean now are added and saved.
  void SetCheckRecord(TemplateCheckRecord record) { checkRecord_ = std::move(record); }
  const TemplateCheckRecord& checkRecord() const { return checkRecord_; }

  // Layer number of a name from config/layers.json, or -1.
  int LayerNamed(const std::string& name) const;

  Assets& assets() { return assets_; }
  const ComponentRegistry& registry() const { return registry_; }

 private:
  // Objects one file may build, templates inside templates included: far above any level, far below what
  // fills the memory (21 templates that each use the next twice make two million).
  static constexpr std::size_t kMaxObjectsPerFile = 50000;
  // Objects the world may hold before a spawn is refused (a crowd of a thousand figures is about 20000).
  static constexpr std::size_t kMaxWorldObjects = 200000;

  struct Build {
    World& world;
    DataErrors& errors;
    RefResolver* refs;
    std::vector<std::string> templatesSeen;
    std::vector<std::string> templateStack;
    std::vector<std::pair<Component*, ReadContext>> builtChecks;  // rules to run once the file is built
    std::size_t objects = 0;
    std::string file;  // the scene or template being built, which the bound on objects names
  };

  SceneObject* BuildObject(const Json& description, Transform* parent, Build& build, const std::string& file);
  SceneObject* BuildPlain(const Json& description, Transform* parent, Build& build, const std::string& file);
  SceneObject* BuildInstance(const Json& description, Transform* parent, Build& build, const std::string& file);
  void ReadCommon(const Json& description, SceneObject& object, Build& build, const std::string& file);
  void AddComponents(const Json& list, SceneObject& object, Build& build, const std::string& file);
  void ApplySet(const Json& set, SceneObject& root, Build& build, const std::string& file);
  bool BuildScene(const std::string& path, World& world, DataErrors& errors, std::vector<SceneObject*>& roots);
  void ValidateTemplates(std::vector<std::string> paths, DataErrors& errors);
  void RunBuiltChecks(Build& build, BuiltFile file) const;
  void ReadLayers();
  ReadContext Context(Build& build, const std::string& file, const std::string& object) const;

  World& world_;
  Assets& assets_;
  const ComponentRegistry& registry_;
  std::vector<std::pair<std::string, int>> layers_;
  DataErrors layerErrors_;  // mistakes of config/layers.json, reported with every scene
  std::set<std::string> validated_;
  TemplateCheckRecord checkRecord_;
};

// Spawns through the world's SceneBuilder service; errors go to stderr. nullptr when it fails.
SceneObject* Spawn(World& world, const TemplateRef& tmpl, Transform* parent = nullptr);

}  // namespace tr
