#include "track/OcclusionFader.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "camera/CameraController.h"
#include "match/GameManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/graphics/Renderers.h"
#include "runners/CharacterController.h"
#include "track/Hazards.h"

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

bool OcclusionFader::Crosses(const MeshRenderer& part, glm::vec3 from, glm::vec3 to, float padding) {
  // The part's bounds as a box in its own space: the slab test of the segment there, with the box grown by
  // the padding along each of its axes (measured in world units).
  const glm::mat4 m = part.transform().localToWorld() * glm::translate(glm::mat4(1.0f), part.offset);
  const glm::mat4 inverse = glm::inverse(m);
  const glm::vec3 a(inverse * glm::vec4(from, 1.0f));
  const glm::vec3 b(inverse * glm::vec4(to, 1.0f));
  const glm::vec3 d = b - a;
  float enter = 0.0f;
  float leave = 1.0f;
  for (int axis = 0; axis < 3; ++axis) {
    const float scale = glm::length(glm::vec3(m[axis]));
    const float half = part.size[axis] * 0.5f + (scale > 1e-6f ? padding / scale : 0.0f);
    if (std::abs(d[axis]) < 1e-9f) {
      if (std::abs(a[axis]) > half) return false;
      continue;
    }
    float t0 = (-half - a[axis]) / d[axis];
    float t1 = (half - a[axis]) / d[axis];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

void OcclusionFader::OnFrame() {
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
  bool crossed = false;
  bool hidden = false;
  for (Group& g : groups_) {
    bool inTheWay = false;
    bool onHeadLine = false;
    if (looking) {
      for (const Ref<MeshRenderer>& p : g.parts) {
        const MeshRenderer* part = p.get();
        if (!part || !part->isActiveAndEnabled()) continue;
        if (Crosses(*part, from, head, 0.0f)) onHeadLine = true;
        if (onHeadLine || Crosses(*part, from, head, padding) || Crosses(*part, from, middle, padding)) inTheWay = true;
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
