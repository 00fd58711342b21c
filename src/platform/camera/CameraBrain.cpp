#include "platform/camera/CameraBrain.h"

#include "platform/camera/CameraSystem.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace tr {

void CameraBrain::OnCreate() {
  // Until a camera is live the brain shows where its object was authored.
  shown_.position = transform().position();
  shown_.rotation = transform().rotation();
}

void CameraBrain::OnEnable() {
  if (CameraSystem* system = world().service<CameraSystem>()) system->Add(*this);
}

void CameraBrain::OnDisable() {
  if (CameraSystem* system = world().service<CameraSystem>()) system->Remove(*this);
}

void CameraBrain::Show(VirtualCamera* live, float delta) {
  if (!live) {
    // Freeze: a later camera blends in from the view as it is now.
    live_ = nullptr;
    blending_ = false;
    return;
  }
  if (live != live_.get()) {
    const bool cut = !everLive_ || blendTime <= 0.0f;
    live_ = live;
    everLive_ = true;
    blending_ = !cut;
    if (blending_) {
      // The frame of the change keeps the old view; the blend advances from the next frame on.
      blendFrom_ = shown_;
      blendElapsed_ = 0.0f;
      return;
    }
  } else if (blending_) {
    blendElapsed_ += delta;
    if (blendElapsed_ >= blendTime) blending_ = false;
  }
  const CameraView target = live->view();
  Apply(blending_ ? BlendViews(blendFrom_, target, EaseInOut(blendElapsed_ / blendTime)) : target);
}

void CameraBrain::Apply(const CameraView& view) {
  shown_ = view;
  transform().SetPose(view.position, view.rotation);
}

}  // namespace tr
