/*
 * Runs the lifecycle of scene objects and their components: creation, enabling, per-frame and
 * per-step calls, and destruction in two stages. CreateObject builds objects, RunCreation wakes
 * the finished tree, and CallEnable and CallDisable keep OnEnable and OnDisable paired and feed
 * the OnFirstFrame queue. Destroy runs OnDisable and marks the tree dead at once, while
 * FlushDestroyed later runs OnDestroy and frees memory. Hooks may spawn, re-parent or destroy at
 * nearly any point, so loops walk by index or over copies, and list entries are nulled first and
 * compacted only in FlushDestroyed.
 */
#include "platform/core/World.h"

#include <algorithm>

namespace tr {

World::World(std::uint64_t seed) : random_(seed) {}

World::~World() {
  // Tear down as a scene unload would, so components leave process-wide notifications.
  for (SceneObject* root : roots()) Destroy(*root);
  // Needed here because OnDestroy hooks may still use the scheduler and other members, which are
  // destroyed only after this body ends.
  FlushDestroyed();
}

SceneObject& World::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject& object = *objects_.back();
  if (parent) object.transform().SetParent(parent);
  return object;
}

// Linear search by type key. A new slot gets version 0, which cannot match structureVersion_ (it
// starts at 1), so the caller searches on first use. The reference holds only until another type
// is added, since push_back may move the vector.
World::FoundComponent& World::FoundSlot(const void* type) const {
  for (FoundComponent& f : found_) {
    if (f.type == type) return f;
  }
  found_.push_back(FoundComponent{type, nullptr, 0});
  return found_.back();
}

World::FoundList& World::FoundListSlot(const void* type) const {
  for (FoundList& f : foundLists_) {
    if (f.type == type) return f;
  }
  foundLists_.push_back(FoundList{type, {}, 0});
  return foundLists_.back();
}

// Stores the component's index in each list so that MarkDestroyed can clear its entries without
// searching. On an object already awakened and active the hooks run right here; otherwise Awaken
// runs them later.
void World::OnComponentAttached(Component& component) {
  ++structureVersion_;
  component.slot_ = components_.size();
  components_.push_back(&component);
  component.frameSlot_ = frameCallers_.size();
  frameCallers_.push_back(&component);
  component.stepSlot_ = stepCallers_.size();
  stepCallers_.push_back(&component);
  SceneObject& object = component.object();
  if (object.awakened_ && object.activeInHierarchy() && !object.destroyed()) {
    // Set before the hook: if an OnCreate adds this component during Awaken, the index walk there
    // meets it again and must not create it twice.
    component.created_ = true;
    component.OnCreate();
    if (component.enabled_ && !object.destroyed()) CallEnable(component);
  }
}

// The whole tree is marked live before any hook runs, inactive children included, because
// SetObjectActive enables nothing on an object that is not live.
void World::RunCreation(SceneObject& root) {
  if (root.destroyed()) return;
  MarkLive(root);
  if (root.activeInHierarchy()) EnableTree(root);
}

void World::MarkLive(SceneObject& object) {
  object.live_ = true;
  for (Transform* child : object.transform().children()) MarkLive(child->object());
}

// Each component gets OnCreate, even a disabled one; OnEnable also needs enabled_ and an active
// object, both checked after OnCreate because that hook may change them.
void World::Awaken(SceneObject& object) {
  if (object.awakened_) return;
  object.awakened_ = true;
  // Components may add components or spawn objects while this runs: walk by index.
  for (std::size_t i = 0; i < object.components_.size() && !object.destroyed(); ++i) {
    Component& c = *object.components_[i];
    if (!c.created_) {
      c.created_ = true;
      c.OnCreate();
    }
    if (c.enabled_ && !object.destroyed() && object.activeInHierarchy()) CallEnable(c);
  }
}

// The conditions are tested again for each child, as a hook run earlier in the walk may have
// deactivated or destroyed it. The object is still there to ask, since freeing waits for
// FlushDestroyed.
void World::EnableTree(SceneObject& object) {
  if (object.destroyed() || !object.live_ || !object.activeInHierarchy()) return;
  if (!object.awakened_) {
    Awaken(object);
  } else {
    for (std::size_t i = 0; i < object.components_.size() && !object.destroyed(); ++i) {
      Component& c = *object.components_[i];
      if (c.enabled_ && c.created_) CallEnable(c);
    }
  }
  // Copy: a hook may re-parent or spawn children.
  const std::vector<Transform*> children = object.transform().children();
  for (Transform* child : children) {
    if (child->object().activeSelf()) EnableTree(child->object());
  }
}

void World::DisableTree(SceneObject& object) {
  for (std::size_t i = 0; i < object.components_.size(); ++i) CallDisable(*object.components_[i]);
  const std::vector<Transform*> children = object.transform().children();
  for (Transform* child : children) {
    if (child->object().activeSelf()) DisableTree(child->object());
  }
}

// Does nothing if already enabled, so overlapping callers are harmless. Enabling, disabling and
// enabling again before the next frame gives two OnEnable calls but one queue entry, because
// firstFramePending_ stays set until RunFirstFrames takes it.
void World::CallEnable(Component& c) {
  if (c.enabledCalled_) return;
  c.enabledCalled_ = true;
  if (!c.firstFrameDone_ && !c.firstFramePending_) {
    c.firstFramePending_ = true;
    firstFrame_.emplace_back(&c);
  }
  c.OnEnable();
}

void World::CallDisable(Component& c) {
  if (!c.enabledCalled_) return;
  // Cleared before OnDisable so that a hook which disables its own component again returns at the
  // check above.
  c.enabledCalled_ = false;
  c.enabledSubscriptions_.clear();
  c.OnDisable();
}

void World::SetObjectActive(SceneObject& object, bool active) {
  if (object.activeSelf_ == active || object.destroyed()) return;
  // Outdates the cached Find answers before any hook below can ask for them.
  ++structureVersion_;
  // Hooks depend on the change in activeInHierarchy, not on the flag alone. Switching on a child
  // under an inactive parent gives false before and after, so only activeSelf_ changes; EnableTree
  // reaches the child when the parent is activated.
  const bool wasActive = object.activeInHierarchy();
  object.activeSelf_ = active;
  const bool nowActive = object.activeInHierarchy();
  if (wasActive && !nowActive) {
    // DisableTree skips inactive children; the object itself is now inactive, so call it directly.
    for (std::size_t i = 0; i < object.components_.size(); ++i) CallDisable(*object.components_[i]);
    const std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children) {
      if (child->object().activeSelf()) DisableTree(child->object());
    }
  } else if (!wasActive && nowActive) {
    // Objects still being built wait for RunCreation.
    if (object.live_) EnableTree(object);
  }
}

void World::SetComponentEnabled(Component& c, bool enabled) {
  // Stored even when no hook may run yet; Awaken and EnableTree read it later. structureVersion_
  // stays put because the Find functions ignore enabled_.
  c.enabled_ = enabled;
  if (!c.created_ || c.object().destroyed() || !c.object().activeInHierarchy()) return;
  if (enabled) {
    CallEnable(c);
  } else {
    CallDisable(c);
  }
}

void World::Destroy(SceneObject& object) {
  if (object.destroyed()) return;
  // Leave notifications while every reference still works, then cut the references.
  if (object.activeInHierarchy()) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) CallDisable(*object.components_[i]);
    const std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children) {
      if (child->object().activeSelf()) DisableTree(child->object());
    }
  }
  MarkDestroyed(object);
  // Only the top of the tree is listed; FlushDestroyed reaches the children through their
  // transforms.
  doomed_.push_back(&object);
}

// Clears list entries to nullptr instead of erasing them, because a callback loop may be running
// over the same lists and its indexes must hold.
void World::MarkDestroyed(SceneObject& object) {
  ++structureVersion_;
  object.token_->alive = false;
  for (auto& c : object.components_) {
    if (c->ownsTasks_) scheduler_.CancelOwnedBy(c.get());
    c->lifeSubscriptions_.clear();
    if (components_[c->slot_] == c.get()) components_[c->slot_] = nullptr;
    // The range and identity checks matter because a component dropped from this list keeps its
    // old slot. With A, B, C in slots 0 to 2, dropping B and compacting moves C to slot 1;
    // destroying B later must not clear C's entry.
    if (c->frameSlot_ < frameCallers_.size() && frameCallers_[c->frameSlot_] == c.get())
      frameCallers_[c->frameSlot_] = nullptr;
    if (c->stepSlot_ < stepCallers_.size() && stepCallers_[c->stepSlot_] == c.get())
      stepCallers_[c->stepSlot_] = nullptr;
    compactComponents_ = true;
    compactCallers_ = true;
  }
  for (Transform* child : object.transform().children()) MarkDestroyed(child->object());
  if (mainCamera_.get() == &object) mainCamera_ = nullptr;
}

// The flag goes on the root because UnloadScene looks only at roots; set on a child it would have
// no effect.
void World::KeepAcrossSceneLoads(SceneObject& object) {
  Transform* root = &object.transform();
  while (root->parent()) root = root->parent();
  root->object().survivesSceneLoad_ = true;
}

void World::UnloadScene() {
  for (SceneObject* root : roots()) {
    if (!root->survivesSceneLoad_) Destroy(*root);
  }
  FlushDestroyed();
}

// Returns a separate list, so callers can destroy roots while walking it.
std::vector<SceneObject*> World::roots() const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects_) {
    if (!o->destroyed() && !o->transform().parent()) out.push_back(o.get());
  }
  return out;
}

// Unlike the component searches, this scans objects_ on every call, in creation order.
SceneObject* World::FindObjectWithTag(std::string_view tag) const {
  for (const auto& o : objects_) {
    if (!o->destroyed() && o->tag() == tag && o->activeInHierarchy()) return o.get();
  }
  return nullptr;
}

SceneObject* World::FindObjectNamed(std::string_view name) const {
  for (const auto& o : objects_) {
    if (!o->destroyed() && o->name() == name && o->activeInHierarchy()) return o.get();
  }
  return nullptr;
}

Transform* World::mainCamera() const {
  SceneObject* cam = mainCamera_.get();
  // The cached camera is checked on each call, since it may have been destroyed, deactivated or
  // retagged; a new search runs only when it fails.
  if (!cam || !cam->activeInHierarchy() || cam->tag() != "MainCamera") {
    cam = FindObjectWithTag("MainCamera");
    mainCamera_ = cam;
  }
  return cam ? &cam->transform() : nullptr;
}

void World::RunFirstFrames() {
  // Components enabled by an OnFirstFrame (a spawn) join this same pass.
  for (std::size_t i = 0; i < firstFrame_.size(); ++i) {
    // The queue holds Refs, so a component destroyed while waiting reads as null here.
    Component* c = firstFrame_[i].get();
    if (!c) continue;
    // Cleared even if the component is skipped below, otherwise CallEnable could never queue it
    // again.
    c->firstFramePending_ = false;
    if (c->firstFrameDone_ || !c->enabledCalled_) continue;  // re-queued when next enabled
    c->firstFrameDone_ = true;
    c->OnFirstFrame();
  }
  firstFrame_.clear();
}

// Every attached component starts in this list. One whose kStepHook bit is clear after its call
// loses its entry and is not called again.
void World::RunPhysicsStepCallbacks() {
  // By index up to the count at the start: components added by a call wait for the next step.
  const std::size_t n = stepCallers_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = stepCallers_[i];
    if (!c || !c->enabledCalled_ || !c->firstFrameDone_) continue;
    c->OnPhysicsStep();
    // The call may have destroyed it (its entry is then already cleared) or found the base's hook.
    if (stepCallers_[i] == c && (c->wantedHooks_ & Component::kStepHook) == 0) {
      stepCallers_[i] = nullptr;
      compactCallers_ = true;
    }
  }
}

// Works like RunPhysicsStepCallbacks, with its own list and hook bit. With three entries at the
// start, a component added during the pass lands at index 3 and is not reached.
void World::RunFrameCallbacks() {
  const std::size_t n = frameCallers_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = frameCallers_[i];
    if (!c || !c->enabledCalled_ || !c->firstFrameDone_) continue;
    c->OnFrame();
    if (frameCallers_[i] == c && (c->wantedHooks_ & Component::kFrameHook) == 0) {
      frameCallers_[i] = nullptr;
      compactCallers_ = true;
    }
  }
}

void World::RunDueTasks() { scheduler_.RunDue(time_.time); }

void World::DeliverTriggerEnter(SceneObject& object, Collider& other) {
  if (object.destroyed() || !object.activeInHierarchy()) return;
  for (std::size_t i = 0; i < object.components_.size() && !object.destroyed(); ++i) {
    Component& c = *object.components_[i];
    if (c.enabledCalled_) c.OnTriggerEnter(other);
  }
}

void World::FlushDestroyed() {
  // Every destroyed object is, or lies under, an object on the doomed list: with none, none is to free.
  const bool any = !doomed_.empty();
  // OnDestroy may destroy more objects: keep going until nothing is left.
  while (!doomed_.empty()) {
    std::vector<SceneObject*> batch;
    // Swapped out so that an OnDestroy which destroys more objects fills a fresh list for the next
    // round instead of changing the one being walked.
    batch.swap(doomed_);
    for (SceneObject* root : batch) {
      std::vector<SceneObject*> stack{root};
      while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components_) {
          // Skips components that never had OnCreate, and stops a second OnDestroy when a child
          // was destroyed on its own before its parent and is reached twice.
          if (c->created_) {
            c->created_ = false;
            c->OnDestroy();
          }
        }
        for (Transform* child : o->transform().children()) stack.push_back(&child->object());
      }
    }
    for (SceneObject* root : batch) {
      Transform* parent = root->transform().parent();
      // A surviving parent holds raw child pointers, so the link must be cut before the object is
      // freed.
      if (parent && !parent->object().destroyed()) root->transform().SetParent(nullptr);
    }
  }
  if (any) {
    // Detach survivors' parent links into freed objects cannot happen: a destroyed parent takes its
    // children with it.
    std::erase_if(objects_, [](const auto& o) { return o->destroyed(); });
  }
  if (compactComponents_) {
    std::erase(components_, nullptr);
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->slot_ = i;
    compactComponents_ = false;
  }
  // Erasing keeps creation order but shifts indexes, so each slot is renumbered. This must not run
  // during a callback loop, which relies on the starting count and on fixed positions.
  if (compactCallers_) {
    std::erase(frameCallers_, nullptr);
    for (std::size_t i = 0; i < frameCallers_.size(); ++i) frameCallers_[i]->frameSlot_ = i;
    std::erase(stepCallers_, nullptr);
    for (std::size_t i = 0; i < stepCallers_.size(); ++i) stepCallers_[i]->stepSlot_ = i;
    compactCallers_ = false;
  }
}

}  // namespace tr
