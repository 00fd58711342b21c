// EngineSystem: an engine service that takes part in the frame (physics, animation, cameras, audio,
// ads, the interface, drawing). Engine calls each phase in the fixed order documented in Engine.h;
// a system overrides the phases it needs.
#pragma once

namespace tr {

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual const char* name() const = 0;

  virtual void DispatchInput() {}                 // window and touch events to the interface
  virtual void PhysicsStep(float /*step*/) {}     // simulate one fixed step and deliver trigger contacts
  virtual void Animate(float /*delta*/) {}        // advance animation controllers, fire their events
  virtual void UpdateCameras(float /*delta*/) {}  // the live virtual camera drives the main camera
  virtual void LateUpdate(float /*delta*/) {}     // audio, ads, interface layout
  virtual void Draw() {}                          // the window's picture
  virtual void OnSceneLoaded() {}
  // Whether anything draws the world (Engine::SetDrawn): work that only a picture shows (a fallen
  // figure's tumble, poses nobody watches) may be left undone while nothing does.
  virtual void SetDrawn(bool /*drawn*/) {}
};

}  // namespace tr
