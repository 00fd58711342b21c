// CameraBrain: sits on the main camera object and puts the live virtual camera's view on it, blending
// (ease-in-out) when the live camera changes. It writes only its own object's transform and keeps the
// field of view for the renderer to read; the renderer's own camera settings are not its business.
//
//  - the first time a camera is live, the brain cuts to it (no blend in from wherever the object was);
//  - a change of live camera blends from the view shown at that moment (mid-blend included) to the new
//    camera's moving view over blendTime; the frame of the change still shows the old view;
//  - while no camera is live the object is not written, so the view stays exactly where it was, and the
//    next live camera is blended to from there.
#pragma once

#include "platform/camera/CameraView.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/ComponentRegistry.h"

namespace tr {

class VirtualCamera;

class CameraBrain : public Component {
 public:
  float blendTime = 0.8f;  // length of the blend to a newly live camera, s; 0 cuts

  static void Describe(TypeBuilder<CameraBrain>& t) { t.Field("blendTime", &CameraBrain::blendTime); }

  // Vertical field of view of the view shown, degrees.
  float fieldOfView() const { return shown_.fieldOfView; }
  const CameraView& view() const { return shown_; }
  // The camera shown (or being blended to), or nullptr while none is live.
  VirtualCamera* liveCamera() const { return live_.get(); }
  bool isBlending() const { return blending_; }

  // Shows `live` (nullptr: nothing live) after `delta` seconds. Called by CameraSystem each frame.
  void Show(VirtualCamera* live, float delta);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Apply(const CameraView& view);

  CameraView shown_;
  CameraView blendFrom_;
  Ref<VirtualCamera> live_;
  float blendElapsed_ = 0.0f;  // s since the blend began
  bool blending_ = false;
  bool everLive_ = false;
};

}  // namespace tr
