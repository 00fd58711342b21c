/*
 * Keeps an Animator in step with the assigned controller asset and carries its results to the
 * scene object: bone transforms after an update, and events as operation calls. The parameter
 * setters, Play and Advance go through EnsureAnimator, which rebuilds the animator when the asset
 * differs and binds bones once OnCreate has run. Advance moves the animator, which hands events
 * back through router_ to Deliver, and then applies the pose or leaves posePending_ set for a
 * later PoseNow. The flag advancing_ guards this path, because event handlers run inside it and
 * may set parameters, swap the asset or disable the component.
 */
#include "platform/animation/AnimationController.h"

#include <algorithm>
#include <cstdio>
#include <variant>

#include "platform/animation/AnimationSystem.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace tr {

namespace {

// The first transform named `name` in the subtree, depth first, the root itself included.
Transform* FindNamed(Transform& root, const std::string& name) {
  if (root.object().name() == name) return &root;
  for (Transform* child : root.children()) {
    if (Transform* found = FindNamed(*child, name)) return found;
  }
  return nullptr;
}

// get_if gives null unless the variant holds that alternative, so a monostate falls through to the
// default OperationArg.
OperationArg ToOperationArg(const AnimationEventArgument& argument) {
  if (const int* i = std::get_if<int>(&argument)) return OperationArg::Int(*i);
  if (const float* f = std::get_if<float>(&argument)) return OperationArg::Float(*f);
  if (const std::string* s = std::get_if<std::string>(&argument)) return OperationArg::Text(*s);
  return OperationArg{};
}

}  // namespace

// Null means the document could not be read or did not parse. Only the parse failure is added
// here; ReadJson is handed the same error list.
std::shared_ptr<AnimationControllerFile> AnimationControllerFile::LoadAsset(Assets& assets, const std::string& path,
                                                                            DataErrors& errors) {
  const std::optional<nlohmann::json> document = assets.ReadJson(path, errors);
  if (!document) return nullptr;
  AnimatorControllerParseResult parsed = AnimatorControllerAsset::Parse(*document, path);
  if (!parsed) {
    // The parser writes "<file>: <field path>: <problem>"; the error already carries the file.
    std::string message = parsed.error;
    const std::string prefix = path + ": ";
    // With path "a.json", the message "a.json: speed: bad" becomes "speed: bad". A message without
    // the prefix is kept whole.
    if (message.compare(0, prefix.size(), prefix) == 0) message.erase(0, prefix.size());
    errors.Add({path, "", "", std::move(message)});
    return nullptr;
  }
  auto file = std::make_shared<AnimationControllerFile>();
  file->asset = std::move(parsed.asset);
  return file;
}

void AnimationController::Describe(TypeBuilder<AnimationController>& t) {
  t.Field("controller", &AnimationController::controller)
      .Field("speed", &AnimationController::speed)
      .Operation("SetTrigger", &AnimationController::SetTriggerOperation)
      .Operation("ResetTrigger", &AnimationController::ResetTriggerOperation)
      .Operation("Play", &AnimationController::PlayOperation);
  t.Check([](const AnimationController& a, const ReadContext& ctx) {
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
    if (!(a.speed >= 0.0f && a.speed <= 100.0f)) ctx.Nested("speed").Error("must be from 0 to 100 (1 = as authored)");
  });
  // A figure may lack some of the bones (crowd members do), but one that has none of them would never move.
  t.CheckBuilt([](const AnimationController& a, const BuiltFile&, const ReadContext& ctx) {
    if (!a.controller || !a.controller->asset) return;
    const std::vector<std::string>& bones = a.controller->asset->boneNames;
    if (bones.empty()) return;
    for (const std::string& name : bones) {
      // One bone found is enough to accept the object.
      if (FindNamed(a.transform(), name)) return;
    }
    std::string names;
    // Names at most four bones: five bones a to e are listed as "a", "b", "c", "d", ...
    for (std::size_t i = 0; i < bones.size() && i < 4; ++i) names += (i ? ", \"" : "\"") + bones[i] + "\"";
    if (bones.size() > 4) names += ", ...";
    ctx.Nested("controller")
        .Error("the controller animates " + names + " and the object has none of them among itself and its children");
  });
}

// True means some animator exists. During Advance that may still be the one built from the
// previous asset.
bool AnimationController::EnsureAnimator() {
  // Compared by address: this runs for every parameter set, and copying the shared pointer would count
  // references up and down each time.
  const AnimatorControllerAsset* wanted = controller ? controller->asset.get() : nullptr;
  // Replacing the animator from inside its own update would pull it out from under itself: a swap of
  // `controller` made by an event waits for the next call made outside Advance.
  if (wanted != builtFrom_.get() && !advancing_) Rebuild(controller ? controller->asset : nullptr);
  // Building and binding are separate steps: a setter called before OnCreate builds the animator,
  // and OnCreate's own call binds it later.
  if (animator_ && bonesWanted_ && !bonesBound_) BindBones();
  return animator_ != nullptr;
}

// Drops everything derived from the old asset, since routes go by its event indexes and bones by
// its pose slots. Parameter values and playing states are not carried over: the new Animator
// starts from its asset's defaults.
void AnimationController::Rebuild(std::shared_ptr<const AnimatorControllerAsset> asset) {
  builtFrom_ = asset;
  routes_.clear();
  bones_.clear();
  bonesBound_ = false;
  if (!asset) {
    animator_.reset();
    return;
  }
  // New routes start as unresolved, so Deliver looks up the targets at the first event. The count
  // is read before the asset pointer is moved away below.
  routes_.resize(static_cast<std::size_t>(asset->eventCount));
  animator_ = std::make_unique<Animator>(std::move(asset));
  animator_->SetWarningHandler([this](const std::string& message) { Warn(message); });
  // A swap made while the component is enabled brings no new OnEnable call, so the state is passed
  // on here.
  animator_->SetEnabled(isActiveAndEnabled());
}

// Fills bones_ and the name list in the same order, so pose slot i belongs to bones_[i]. If the
// asset has hip, arm and foot and the object lacks arm, foot takes slot 1 in both.
void AnimationController::BindBones() {
  // Set even if no bone turns up, so the subtree is not searched again on every call; Rebuild
  // clears it.
  bonesBound_ = true;
  bones_.clear();
  watchable_.clear();
  posePending_ = false;
  std::vector<std::string> found;
  for (const std::string& name : animator_->asset().boneNames) {
    // A figure may carry fewer bones than the controller animates (crowd members do): skip the rest.
    if (Transform* bone = FindNamed(transform(), name)) {
      found.push_back(name);
      bones_.emplace_back(bone);
    }
  }
  // With nothing to pose the animator samples no pose at all.
  if (!found.empty()) animator_->BindBones(found);
  // Whatever hangs below a bone moves with it: a collider there watches the bone too.
  std::vector<Transform*> stack;
  for (const Ref<Transform>& bone : bones_) stack.push_back(bone.get());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    // A bone below another bone is reached both as a starting entry and as a child. The check
    // keeps one entry for it and skips its subtree the second time.
    if (std::find(watchable_.begin(), watchable_.end(), t) != watchable_.end()) continue;
    watchable_.emplace_back(t);
    for (Transform* child : t->children()) stack.push_back(child);
  }
}

// Without a system nothing allows skipping the pose, so the answer is true. Transforms destroyed
// since binding give null and are passed over.
bool AnimationController::PosesWanted() const {
  if (!system_ || system_->posesEveryFigure()) return true;
  for (const Ref<Transform>& t : watchable_) {
    if (const Transform* transform = t.get(); transform && transform->watched()) return true;
  }
  return false;
}

void AnimationController::OnCreate() {
  // Must be set before the call below, or EnsureAnimator would build without binding.
  bonesWanted_ = true;
  EnsureAnimator();
}

void AnimationController::OnEnable() {
  if (animator_) animator_->SetEnabled(true);
  if (AnimationSystem* system = world().service<AnimationSystem>()) {
    system->Add(*this);
    // Remembered so that OnDisable leaves the same system it joined, whatever the world's service
    // is by then.
    system_ = system;
  }
}

void AnimationController::OnDisable() {
  // When an event handler causes this, the animator's dispatch loop stops at its next check and
  // Advance skips ApplyPose.
  if (animator_) animator_->SetEnabled(false);
  if (system_) system_->Remove(*this);
  system_ = nullptr;
}

void AnimationController::OnDestroy() {
  if (system_) system_->Remove(*this);
  system_ = nullptr;
}

void AnimationController::SetFloat(std::string_view name, float value) {
  if (EnsureAnimator()) animator_->SetFloat(name, value);
}

void AnimationController::SetInteger(std::string_view name, int value) {
  if (EnsureAnimator()) animator_->SetInteger(name, value);
}

void AnimationController::SetBool(std::string_view name, bool value) {
  if (EnsureAnimator()) animator_->SetBool(name, value);
}

void AnimationController::SetTrigger(std::string_view name) {
  if (EnsureAnimator()) animator_->SetTrigger(name);
}

void AnimationController::ResetTrigger(std::string_view name) {
  if (EnsureAnimator()) animator_->ResetTrigger(name);
}

// The getters read an existing animator and never build one: before the first setter call or
// OnCreate they give 0 or false, not the asset's default.
float AnimationController::GetFloat(std::string_view name) const {
  return animator_ ? animator_->GetFloat(name) : 0.0f;
}

int AnimationController::GetInteger(std::string_view name) const { return animator_ ? animator_->GetInteger(name) : 0; }

bool AnimationController::GetBool(std::string_view name) const { return animator_ && animator_->GetBool(name); }

void AnimationController::Play(std::string_view state, int layer, float normalizedTime) {
  if (EnsureAnimator()) animator_->Play(state, layer, normalizedTime);
}

bool AnimationController::IsInState(std::string_view state, int layer) const {
  return animator_ && animator_->IsInState(state, layer);
}

void AnimationController::Advance(float dt) {
  // advancing_ is tested first, so a handler that calls Advance again gets no nested update.
  if (advancing_ || !isActiveAndEnabled() || !EnsureAnimator()) return;
  advancing_ = true;
  // With no bones there is nothing to put off, so pose is true and posePending_ stays false.
  const bool pose = bones_.empty() || PosesWanted();
  // A negative speed or dt counts as 0, so the animation stands still instead of running
  // backwards. A dt of 0.02 at speed 1.5 advances 0.03.
  animator_->Update(std::max(0.0f, dt * std::max(0.0f, speed)), router_, pose);
  advancing_ = false;
  posePending_ = !pose;
  // An event may have disabled us (a tumble hands the bones to the ragdoll) or destroyed the object.
  if (pose && isActiveAndEnabled() && !object().destroyed()) ApplyPose();
}

// Samples at the current times, so no time passes and no event fires. Clearing the flag first
// makes repeated calls cheap until another Advance skips posing.
void AnimationController::PoseNow() {
  if (!posePending_ || advancing_ || !animator_ || !isActiveAndEnabled() || object().destroyed()) return;
  posePending_ = false;
  animator_->SamplePose();
  ApplyPose();
}

// Writes only the channels a slot carries, so a bone with rotation alone keeps its local position.
void AnimationController::ApplyPose() {
  const std::span<const BonePose> pose = animator_->Pose();
  const std::size_t count = std::min(pose.size(), bones_.size());
  for (std::size_t i = 0; i < count; ++i) {
    Transform* bone = bones_[i].get();
    if (!bone) continue;  // destroyed since binding
    const BonePose& p = pose[i];
    if (p.hasPosition && p.hasRotation) {
      bone->SetLocalPose(p.position, p.rotation);
    } else if (p.hasPosition) {
      bone->SetLocalPosition(p.position);
    } else if (p.hasRotation) {
      bone->SetLocalRotation(p.rotation);
    }
  }
}

// Runs inside Animator::Update. The route reference stays valid during the calls because Rebuild,
// which resizes routes_, waits while advancing_ is set.
void AnimationController::Deliver(const AnimationEvent& event) {
  const auto index = static_cast<std::size_t>(event.index);
  if (index >= routes_.size()) return;
  EventRoute& route = routes_[index];
  SceneObject& self = object();
  // No real count equals kUnresolved, so the first delivery resolves. After that only a changed
  // count does, such as 3 components becoming 4.
  if (route.componentCount != self.components().size()) Resolve(event, route);
  // The same calls as ComponentRegistry::InvokeOnObject, without looking the names up again every time.
  for (const EventTarget& target : route.targets) {
    // An earlier target may have destroyed the object or disabled a later component, so both are
    // tested before each call.
    if (self.destroyed()) break;
    Component& component = *self.components()[target.component];
    if (!component.isActiveAndEnabled()) continue;
    target.operation->call(component, route.argument);
  }
}

void AnimationController::Resolve(const AnimationEvent& event, EventRoute& route) {
  const SceneObject& self = object();
  route.targets.clear();
  route.argument = ToOperationArg(event.argument);
  // Stored before the registry test: without a registry the event keeps an empty target list and
  // is not looked up again until the count changes.
  route.componentCount = self.components().size();
  const ComponentRegistry* registry = world().service<ComponentRegistry>();
  if (!registry) return;
  for (std::size_t i = 0; i < self.components().size(); ++i) {
    const ComponentType* type = registry->TypeOf(*self.components()[i]);
    const OperationInfo* operation = type ? type->FindOperation(event.function) : nullptr;
    // A component whose operation does not accept this argument type is left out without a
    // warning.
    if (operation && operation->Accepts(route.argument)) route.targets.push_back({i, operation});
  }
}

// Adds the object's name, which the animator does not know. The service is looked up rather than
// taken from system_, because a setter can cause a warning before the component is enabled.
void AnimationController::Warn(const std::string& message) const {
  const std::string full = message + " (on object \"" + object().name() + "\")";
  if (const AnimationSystem* system = world().service<AnimationSystem>()) {
    system->Warn(full);
  } else {
    std::fprintf(stderr, "%s\n", full.c_str());
  }
}

}  // namespace tr
