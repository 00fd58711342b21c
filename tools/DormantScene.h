// DormantScene: a scene document built the way the loader builds it, but under an inactive holder, so no
// component hook ever runs; it also knows which description of the document made which object.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/DataError.h"
#include "platform/engine/Engine.h"
#include "tools/SceneDocument.h"

namespace tr {

// Template nesting deeper than this is a loop, which the loader reports; the tools stop following it.
inline constexpr int kTemplateDepthLimit = 32;

// Tools read what the scene would be, and may change it, without starting the game; knowing where each
// object was described lets them write a change back where the author wrote it.
class DormantScene {
 public:
  // Builds `document` ({"objects": [...]}) into `engine`'s world. nullptr, with every loader error in
  // `errors` (naming `file`), on bad data.
  static std::unique_ptr<DormantScene> Build(Engine& engine, const OrderedJson& document, const std::string& file,
                                             DataErrors& errors);
  DormantScene(Engine& engine, std::string file, SceneObject& holder);
  ~DormantScene();
  DormantScene(const DormantScene&) = delete;
  DormantScene& operator=(const DormantScene&) = delete;

  const std::string& file() const { return file_; }
  Engine& engine() const { return *engine_; }
  // The inactive object that holds the scene's root objects.
  SceneObject& holder() const { return *holder_; }

  // Every component of type T in the scene, in hierarchy order, whether its object is active or not.
  template <class T>
  std::vector<T*> All() const {
    std::vector<T*> out;
    holder_->GetComponentsInChildren(out);
    return out;
  }
  // Whether the object would be active once loaded (the holder itself does not count).
  bool ActiveInScene(const SceneObject& object) const;

  // Where the description that made `object` sits in the document ("/objects/3/children/0"), or nullopt
  // when a template made the object (it has no description of its own in this file).
  std::optional<OrderedJson::json_pointer> DescriptionOf(const SceneObject& object) const;

  // Builds a template apart from the scene (All() does not see it), dormant like the scene; nullptr on
  // bad data.
  SceneObject* BuildTemplate(const struct Template& tmpl, DataErrors& errors);

 private:
  void Map(const OrderedJson& node, const OrderedJson::json_pointer& where, SceneObject& object);
  std::size_t ChildrenMadeBy(const nlohmann::json& description, int depth);

  Engine* engine_ = nullptr;
  std::string file_;
  SceneObject* holder_ = nullptr;
  SceneObject* templates_ = nullptr;  // inactive holder of BuildTemplate's objects
  std::map<const SceneObject*, OrderedJson::json_pointer> descriptions_;
};

}  // namespace tr
