// World: owns the scene objects of the loaded scene and those that survive scene loads, runs their
// lifecycle hooks, and holds the scheduler, the clocks, the random numbers and the engine services.
// The frame loop that calls these phases in order lives in Engine; World only offers the phases.
//
// Order of calls that the game relies on:
//  - creating a hierarchy (a spawn) runs OnCreate then OnEnable for each component, in hierarchy order,
//    before the spawn returns; a loaded scene is created whole before any OnCreate runs;
//  - OnFirstFrame runs at the start of the next frame for every component enabled since, before physics;
//  - destroying an object makes every Ref to it empty at once and runs OnDisable at once (so it leaves
//    every notification); OnDestroy and freeing wait for the end of the frame.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/GameTime.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Scheduler.h"

namespace tr {

class World {
 public:
  explicit World(std::uint64_t seed = 1);
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  // --- objects -------------------------------------------------------------------------------------
  // A new object, dormant until RunCreation (or active at once if its parent is already running).
  SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
  // Runs OnCreate / OnEnable for a freshly built hierarchy (see the order above).
  void RunCreation(SceneObject& root);
  void Destroy(SceneObject& object);
  // Keeps a root object (and its children) alive through scene loads.
  void KeepAcrossSceneLoads(SceneObject& object);
  // Destroys everything that does not survive scene loads, at once (between frames).
  void UnloadScene();

  // Live root objects in creation order.
  std::vector<SceneObject*> roots() const;
  std::size_t objectCount() const { return objects_.size(); }

  // The first component of type T (or derived from it) on an active object, in creation order. The
  // answer is kept until objects, components or the hierarchy change, so asking every frame is cheap.
  template <class T>
  T* FindComponentOfType() const {
    FoundComponent& found = FoundSlot(TypeKey<T>());
    if (found.version == structureVersion_) return static_cast<T*>(found.component);
    T* result = nullptr;
    for (Component* c : components_) {
      if (!c || !c->object().activeInHierarchy()) continue;
      if (auto* t = dynamic_cast<T*>(c)) {
        result = t;
        break;
      }
    }
    found.component = result;
    found.version = structureVersion_;
    return result;
  }
  // Every component of type T on an active object, in creation order, appended to `out`. The list is
  // kept as FindComponentOfType keeps its answer: components that look every frame pay a copy, not a
  // search of the whole scene.
  template <class T>
  void FindComponentsOfType(std::vector<T*>& out) const {
    FoundList& found = FoundListSlot(TypeKey<T>());
    if (found.version != structureVersion_) {
      found.components.clear();
      for (Component* c : components_) {
        if (!c || !c->object().activeInHierarchy()) continue;
        if (auto* t = dynamic_cast<T*>(c)) found.components.push_back(const_cast<std::remove_const_t<T>*>(t));
      }
      found.version = structureVersion_;
    }
    for (void* t : found.components) out.push_back(static_cast<T*>(t));
  }
  SceneObject* FindObjectWithTag(std::string_view tag) const;
  SceneObject* FindObjectNamed(std::string_view name) const;
  // The transform of the first active object tagged "MainCamera", or nullptr.
  Transform* mainCamera() const;

  // --- frame phases (called by Engine, in this order) -------------------------------------------------
  void RunFirstFrames();
  void RunPhysicsStepCallbacks();
  void RunFrameCallbacks();
  void RunDueTasks();
  void FlushDestroyed();

  // Delivers a trigger contact to every enabled component of `object`.
  void DeliverTriggerEnter(SceneObject& object, Collider& other);

  // --- scene switching ------------------------------------------------------------------------------
  // Asks for a scene load at the end of the frame. The first request of a frame wins: once a scene asked
  // to be left, a later request of the same frame (a double tap on "Next") must not pick another scene,
  // just as it could not after the load had happened.
  void RequestSceneLoad(int buildIndex) {
    if (!pendingSceneLoad_) pendingSceneLoad_ = buildIndex;
  }
  std::optional<int> TakeSceneLoadRequest() { return std::exchange(pendingSceneLoad_, std::nullopt); }
  int currentScene() const { return currentScene_; }
  void SetCurrentScene(int buildIndex) { currentScene_ = buildIndex; }

  // --- clocks, tasks, random ------------------------------------------------------------------------
  GameTime& time() { return time_; }
  const GameTime& time() const { return time_; }
  Scheduler& scheduler() { return scheduler_; }
  Random& random() { return random_; }

  // Whether anything may draw this world (the engine's drawn setting). Work that only changes a picture
  // can rest while it is off; nothing a result depends on may read it.
  bool drawn() const { return drawn_; }
  void SetDrawn(bool drawn) { drawn_ = drawn; }

  // --- services (physics, prefs, assets, audio, ...) owned elsewhere and found by type ----------------
  template <class T>
  void SetService(T* service) {
    for (auto& s : services_) {
      if (s.first == TypeKey<T>()) {
        s.second = service;
        return;
      }
    }
    services_.emplace_back(TypeKey<T>(), service);
  }
  template <class T>
  T* service() const {
    for (const auto& s : services_) {
      if (s.first == TypeKey<T>()) return static_cast<T*>(s.second);
    }
    return nullptr;
  }

  // Called by SceneObject, Component and Transform.
  void OnComponentAttached(Component& component);
  // Something that decides which objects are active in the hierarchy changed (a re-parenting).
  void OnHierarchyChanged() { ++structureVersion_; }
  void SetObjectActive(SceneObject& object, bool active);
  void SetComponentEnabled(Component& component, bool enabled);

 private:
  template <class T>
  static const void* TypeKey() {
    static const char key = 0;
    return &key;
  }

  // A cached FindComponentOfType answer, valid while structureVersion_ has not moved on.
  struct FoundComponent {
    const void* type = nullptr;
    void* component = nullptr;  // the T* found (it need not be a Component base)
    std::uint64_t version = 0;
  };
  FoundComponent& FoundSlot(const void* type) const;
  // A cached FindComponentsOfType answer, likewise.
  struct FoundList {
    const void* type = nullptr;
    std::vector<void*> components;  // the T* found
    std::uint64_t version = 0;
  };
  FoundList& FoundListSlot(const void* type) const;

  void Awaken(SceneObject& object);
  void EnableTree(SceneObject& object);
  void DisableTree(SceneObject& object);
  void CallEnable(Component& c);
  void CallDisable(Component& c);
  void MarkDestroyed(SceneObject& object);
  void MarkLive(SceneObject& object);

  GameTime time_;
  Scheduler scheduler_;
  Random random_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<Component*> components_;  // in creation order; nullptr once destroyed
  // The components whose OnFrame / OnPhysicsStep may do something, in creation order; nullptr for one
  // destroyed or found to have the base's hook.
  std::vector<Component*> frameCallers_;
  std::vector<Component*> stepCallers_;
  bool compactCallers_ = false;
  std::vector<Ref<Component>> firstFrame_;  // waiting for OnFirstFrame
  std::vector<SceneObject*> doomed_;        // destroyed this frame, freed by FlushDestroyed
  std::vector<std::pair<const void*, void*>> services_;
  std::optional<int> pendingSceneLoad_;
  int currentScene_ = -1;
  bool drawn_ = true;
  mutable Ref<SceneObject> mainCamera_;
  bool compactComponents_ = false;
  // Moves on with every change that can change a FindComponentOfType answer: components attached or
  // destroyed, objects activated or deactivated, re-parenting. Starts at 1 so no cached answer holds.
  std::uint64_t structureVersion_ = 1;
  mutable std::vector<FoundComponent> found_;
  mutable std::vector<FoundList> foundLists_;
};

}  // namespace tr
