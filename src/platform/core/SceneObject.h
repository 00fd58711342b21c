// SceneObject: a named, tagged object of the scene with a transform and an ordered list of components.
// Objects are created and destroyed only through World, which owns them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace tr {

class World;

class SceneObject {
 public:
  SceneObject(World& world, std::string name);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return *world_; }
  const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }
  bool destroyed() const { return !token_->alive; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  // Activating runs OnCreate (first time) and OnEnable of the subtree; deactivating runs OnDisable.
  void SetActive(bool active);

  // Adds a component without running its hooks; World runs them when the object is activated.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  Component& Attach(std::unique_ptr<Component> component);

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  // This object first, then its children depth-first. Inactive objects count unless skipped.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = true) const {
    if (includeInactive || activeInHierarchy()) {
      if (T* t = GetComponent<T>()) return t;
    }
    for (const Transform* child : transform_.children()) {
      if (T* t = child->object().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = true) const {
    if (includeInactive || activeInHierarchy()) {
      for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
      }
    }
    for (const Transform* child : transform_.children()) {
      child->object().GetComponentsInChildren<T>(out, includeInactive);
    }
  }
  // A descendant by a '/'-separated path of names ("Arm/Hand"); nullptr when absent.
  SceneObject* FindChild(std::string_view path) const;

  bool survivesSceneLoad() const { return survivesSceneLoad_; }

 private:
  friend class World;

  World* world_;
  std::string name_;
  std::string tag_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool survivesSceneLoad_ = false;
  bool live_ = false;      // handed to the world by RunCreation: activation runs hooks from now on
  bool awakened_ = false;  // OnCreate has run for the components present at activation
  std::shared_ptr<LifeToken> token_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace tr
