/*
 * Ties a scene object's lifetime, activity and components to its world: the object holds the
 * state, while activation and attachment are passed on to World. Activity is found by walking up
 * the transforms, a path by walking down.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/World.h"

namespace tr {

SceneObject::SceneObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), token_(std::make_shared<LifeToken>()), transform_(*this) {}

// The body runs before the members are destroyed, so Refs to this object already read empty while
// its components go.
SceneObject::~SceneObject() { token_->alive = false; }

bool SceneObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    if (!t->object().activeSelf_) return false;
  }
  return true;
}

void SceneObject::SetActive(bool active) { world_->SetObjectActive(*this, active); }

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.object_ = this;
  components_.push_back(std::move(component));
  world_->OnComponentAttached(c);
  return c;
}

// Takes the first living child of each name and never backtracks: with two children "Arm",
// "Arm/Hand" fails if only the second has a Hand. An empty path gives this object.
SceneObject* SceneObject::FindChild(std::string_view path) const {
  const SceneObject* current = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (const Transform* child : current->transform_.children()) {
      if (child->object().name_ == part && !child->object().destroyed()) {
        next = &child->object();
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(current);
}

}  // namespace tr
