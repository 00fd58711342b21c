// AnimationController: the component that plays an animation controller asset on its object. It binds the
// asset's bone names to the object and its descendants by name once, poses them after each update, and turns
// the asset's events into calls of operations by name on the components of its own object (not its children).
// Disabling the component stops it: no time passes, no event fires, and it no longer drives the bones.
// When its system does not pose every figure (a headless run draws nothing), it poses its bones only while
// something watches a transform of theirs (a simulated collider on a bone or below one) and otherwise when
// asked (PoseNow): time, transitions and events run the same either way.
#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/Assets.h"
#include "platform/data/ComponentRegistry.h"

namespace tr {

class AnimationSystem;
class Transform;

// The asset as the data loader sees it: "animation/runner.anim.json".
struct AnimationControllerFile {
  std::shared_ptr<const AnimatorControllerAsset> asset;
  // Parses the file; a broken one adds an error naming the asset path and the field, and returns null.
  static std::shared_ptr<AnimationControllerFile> LoadAsset(Assets& assets, const std::string& path,
                                                            DataErrors& errors);
};

class AnimationController : public Component {
 public:
  std::shared_ptr<const AnimationControllerFile> controller;  // the asset; nothing plays without one
  float speed = 1.0f;                                         // time scale, 1 = as authored; below 0 counts as 0

  static void Describe(TypeBuilder<AnimationController>& t);

  // Parameters and states by name. Safe before the component is created (values set then are kept) and
  // without an asset (nothing happens); an unknown name is reported once and changes nothing.
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool GetBool(std::string_view name) const;
  // Plays a state from a normalised time (0 = start of its clip, 1 = end) on a layer.
  void Play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);
  bool IsInState(std::string_view state, int layer = 0) const;

  // The same, with the one text argument that data (buttons, events) can pass.
  void SetTriggerOperation(const std::string& name) { SetTrigger(name); }
  void ResetTriggerOperation(const std::string& name) { ResetTrigger(name); }
  void PlayOperation(const std::string& state) { Play(state); }

  // Advances by dt, fires events, poses the bones. Called by the animation system; does nothing while
  // the component is disabled or its object inactive.
  void Advance(float dt);
  // Poses the bones as the animation stands now if the last Advance left them unposed.
  void PoseNow();

  // The running animator, or null before there is an asset to run.
  Animator* animator() { return animator_.get(); }
  const Animator* animator() const { return animator_.get(); }
  // How many of the asset's bones were found on the object and its descendants.
  std::size_t boundBoneCount() const { return bones_.size(); }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AnimationSystem;

  // One event of the asset, with the components of this object that take it, found once and looked up
  // again only when the object gains components.
  struct EventTarget {
    std::size_t component = 0;  // index in the object's component list
    const OperationInfo* operation = nullptr;
  };
  struct EventRoute {
    static constexpr std::size_t kUnresolved = std::numeric_limits<std::size_t>::max();
    std::size_t componentCount = kUnresolved;  // the object's component count when resolved
    OperationArg argument;
    std::vector<EventTarget> targets;
  };
  class EventRouter final : public AnimationEventSink {
   public:
    explicit EventRouter(AnimationController& owner) : owner_(owner) {}
    void OnAnimationEvent(const AnimationEvent& event) override { owner_.Deliver(event); }

   private:
    AnimationController& owner_;
  };

  // Builds (or rebuilds, after `controller` changed) the animator; false when there is no asset.
  bool EnsureAnimator();
  void Rebuild(std::shared_ptr<const AnimatorControllerAsset> asset);
  void BindBones();
  void ApplyPose();
  bool PosesWanted() const;
  void Deliver(const AnimationEvent& event);
  void Resolve(const AnimationEvent& event, EventRoute& route);
  void Warn(const std::string& message) const;

  std::unique_ptr<Animator> animator_;
  std::shared_ptr<const AnimatorControllerAsset> builtFrom_;  // the asset animator_ runs
  std::vector<Ref<Transform>> bones_;                         // by pose slot: the bones that were found
  std::vector<Ref<Transform>> watchable_;                     // the bones and everything below them
  std::vector<EventRoute> routes_;                            // by AnimationEvent::index
  EventRouter router_{*this};
  AnimationSystem* system_ = nullptr;  // the system this controller is registered with while enabled
  bool bonesWanted_ = false;           // OnCreate ran: bones are bound from then on
  bool bonesBound_ = false;            // the animator running now has its bones
  bool advancing_ = false;             // inside Advance: the animator must not be replaced now
  bool posePending_ = false;           // the last Advance skipped posing the bones
};

}  // namespace tr
