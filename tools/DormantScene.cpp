#include "tools/DormantScene.h"

#include "platform/data/SceneBuilder.h"
#include "platform/data/Template.h"

namespace tr {

std::unique_ptr<DormantScene> DormantScene::Build(Engine& engine, const OrderedJson& document, const std::string& file,
                                                  DataErrors& errors) {
  if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
    errors.Add({file, "", "objects", "a scene file is {\"objects\": [ ...object descriptions... ]}"});
    return nullptr;
  }
  // The scene's objects become children of one inactive holder: building it as a template runs the
  // loader's own code, and its creation step stops at the inactive holder.
  Template scene;
  scene.path = file;
  scene.description = nlohmann::json::object();
  scene.description["name"] = file;
  scene.description["active"] = false;
  scene.description["children"] = nlohmann::json(document["objects"]);
  SceneObject* holder = engine.builder().Spawn(scene, nullptr, errors);
  if (!holder) return nullptr;

  auto built = std::make_unique<DormantScene>(engine, file, *holder);
  const OrderedJson& objects = document["objects"];
  const std::vector<Transform*>& roots = holder->transform().children();
  for (std::size_t i = 0; i < objects.size() && i < roots.size(); ++i) {
    built->Map(objects[i], OrderedJson::json_pointer("/objects/" + std::to_string(i)), roots[i]->object());
  }
  return built;
}

DormantScene::DormantScene(Engine& engine, std::string file, SceneObject& holder)
    : engine_(&engine), file_(std::move(file)), holder_(&holder) {}

DormantScene::~DormantScene() {
  World& world = engine_->world();
  if (!holder_->destroyed()) world.Destroy(*holder_);
  if (templates_ && !templates_->destroyed()) world.Destroy(*templates_);
  world.FlushDestroyed();
}

bool DormantScene::ActiveInScene(const SceneObject& object) const {
  for (const Transform* t = &object.transform(); t && &t->object() != holder_; t = t->parent()) {
    if (!t->object().activeSelf()) return false;
  }
  return true;
}

std::optional<OrderedJson::json_pointer> DormantScene::DescriptionOf(const SceneObject& object) const {
  if (auto it = descriptions_.find(&object); it != descriptions_.end()) return it->second;
  return std::nullopt;
}

SceneObject* DormantScene::BuildTemplate(const Template& tmpl, DataErrors& errors) {
  if (!templates_) {
    templates_ = &engine_->world().CreateObject("templates");
    templates_->SetActive(false);
  }
  return engine_->builder().Spawn(tmpl, &templates_->transform(), errors);
}

// The builder makes an instance's template children first, then the instance's own "children"; a plain
// description makes only its own. Walking both the same way pairs each description with its object.
void DormantScene::Map(const OrderedJson& node, const OrderedJson::json_pointer& where, SceneObject& object) {
  descriptions_[&object] = where;
  std::size_t first = 0;
  if (node.contains("template") && node["template"].is_string()) {
    DataErrors ignored;  // the build succeeded, so the template loads
    auto tmpl = engine_->assets().Load<Template>(node["template"].get<std::string>(), ignored);
    if (!tmpl) return;
    first = ChildrenMadeBy(tmpl->description, 0);
  }
  if (!node.contains("children") || !node["children"].is_array()) return;
  const OrderedJson& children = node["children"];
  const std::vector<Transform*>& made = object.transform().children();
  if (made.size() < first + children.size()) return;  // not what this walk expects: map nothing below
  for (std::size_t j = 0; j < children.size(); ++j) {
    Map(children[j], where / "children" / j, made[first + j]->object());
  }
}

std::size_t DormantScene::ChildrenMadeBy(const nlohmann::json& description, int depth) {
  std::size_t n = 0;
  if (description.contains("children") && description["children"].is_array()) n = description["children"].size();
  if (depth < kTemplateDepthLimit && description.contains("template") && description["template"].is_string()) {
    DataErrors ignored;
    if (auto tmpl = engine_->assets().Load<Template>(description["template"].get<std::string>(), ignored)) {
      n += ChildrenMadeBy(tmpl->description, depth + 1);
    }
  }
  return n;
}

}  // namespace tr
