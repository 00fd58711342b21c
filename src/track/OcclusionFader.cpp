#include "track/OcclusionFader.h"

#include <algorithm>
#include <cmath>

#include "camera/CameraController.h"
#include "match/GameManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/graphics/Renderers.h"
#include "runners/CharacterController.h"
#include "track/Hazards.h"
#include "track/SightBox.h"

namespace tr {

void OcclusionFader::Describe(TypeBuilder<OcclusionFader>& t) {
  t.Field("headHeight", &OcclusionFader::headHeight)
      .Field("middleHeight", &OcclusionFader::middleHeight)
      .Field("fadeTo", &OcclusionFader::fadeTo)
      .Field("fadeOutSeconds", &OcclusionFader::fadeOutSeconds)
      .Field("fadeInSeconds", &OcclusionFader::fadeInSeconds)
      .Field("opaqueAbove", &OcclusionFader::opaqueAbove)
      .Field("padding", &OcclusionFader::padding);
}

void OcclusionFader::Collect(const SceneObject* player) {
  std::vector<Obstacle*> hazards;
  std::vector<CharacterController*> runners;
  world().FindComponentsOfType(hazards);
  world().FindComponentsOfType(runners);
  const std::size_t count = hazards.size() + runners.size();
  if (count == lastCount_ && !groups_.empty()) return;
  lastCount_ = count;
  for (Group& g : groups_) {
    for (const Ref<MeshRenderer>& p : g.parts) {
      if (MeshRenderer* m = p.get()) m->fade = 1.0f;
    }
  }
  groups_.clear();
  std::vector<SceneObject*> roots;
  for (Obstacle* h : hazards) roots.push_back(&h->object());
  for (CharacterController* r : runners) {
    if (&r->object() != player) roots.push_back(&r->object());
  }
  for (SceneObject* root : roots) {
    std::vector<MeshRenderer*> parts;
    root->GetComponentsInChildren(parts);
    if (parts.empty()) continue;
    Group g;
    g.root = root;
    g.parts.assign(parts.begin(), parts.end());
    groups_.push_back(std::move(g));
  }
}

void OcclusionFader::OnFrame() {
  // A fade shows only in a picture: without one the fader rests, unless the level check counts its frames.
  if (!world().drawn() && !countSight) return;
  const GameManager* match = GameManager::instance.get();
  const CameraController* director = CameraController::instance.get();
  const Transform* eye = world().mainCamera();
  Transform* target = director ? director->GetTarget() : nullptr;
  const CharacterController* runner = target ? target->object().GetComponent<CharacterController>() : nullptr;
  if (!match || match->levelType != LevelType::Race || !eye || !runner) {
    // Nothing to keep in sight (the results, a bonus crowd): everything comes back.
    for (Group& g : groups_) g.fade = 1.0f;
  } else {
    Collect(&runner->object());
  }
  const float delta = world().time().frameDelta;
  // While the runner lies as a ragdoll (by its place on the lane) what hides it still fades, but only the
  // frames it runs count for the figures: the view is frozen then, and its head is wherever it fell.
  const bool looking = runner && eye && match && match->gameState == GameState::Gameplay;
  const bool watched = looking && runner->moveState != MoveState::FreeFall;
  const glm::vec3 from = eye ? eye->position() : glm::vec3(0.0f);
  const glm::vec3 feet = runner ? runner->transform().position() : glm::vec3(0.0f);
  const glm::vec3 head = feet + glm::vec3(0.0f, headHeight, 0.0f);
  const glm::vec3 middle = feet + glm::vec3(0.0f, middleHeight, 0.0f);
  const SightLines lines(from, head, middle);
  bool crossed = false;
  bool hidden = false;
  for (Group& g : groups_) {
    bool inTheWay = false;
    bool onHeadLine = false;
    if (looking) {
      for (const Ref<MeshRenderer>& p : g.parts) {
        const MeshRenderer* part = p.get();
        if (!part || !part->isActiveAndEnabled()) continue;
        // Most parts stand far from both lines: a sphere test turns them away before the exact test.
        const glm::mat4& toWorld = part->transform().localToWorld();
        if (SurelyClearOfBoth(toWorld, part->offset, part->size, lines, std::max(padding, 0.0f))) continue;
        const SightBox box = MakeSightBox(toWorld, part->offset, part->size);
        if (SegmentCrossesBox(box, from, head, 0.0f)) onHeadLine = true;
        if (onHeadLine || SegmentCrossesBox(box, from, head, padding) || SegmentCrossesBox(box, from, middle, padding))
          inTheWay = true;
        if (onHeadLine) break;
      }
    }
    if (onHeadLine && watched) {
      crossed = true;
      if (g.fade >= opaqueAbove) hidden = true;
    }
    const float goal = inTheWay ? fadeTo : 1.0f;
    const float seconds = goal < g.fade ? fadeOutSeconds : fadeInSeconds;
    const float step = seconds > 0.0f ? delta * (1.0f - fadeTo) / seconds : 1.0f;
    g.fade = g.fade < goal ? std::min(goal, g.fade + step) : std::max(goal, g.fade - step);
    for (const Ref<MeshRenderer>& p : g.parts) {
      if (MeshRenderer* m = p.get()) m->fade = g.fade;
    }
  }
  if (watched) {
    ++framesSeen_;
    framesCrossed_ += crossed ? 1 : 0;
    framesHidden_ += hidden ? 1 : 0;
  }
}

}  // namespace tr
