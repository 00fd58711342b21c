// UiSystem: the interface's part of the frame. It holds the window size, walks the canvases in draw
// order (for the renderer and for hit tests) and turns pointer and keyboard input into button clicks,
// touch-surface calls and text-field edits. It draws nothing and owns no interface objects.
//
// Input: events the window queues are applied in DispatchInput(), at the start of the frame, in the
// order they arrived; the direct calls (PointerDown, ...) act at once, for tests and bots.
// Hit tests: the raycast targets are active, enabled Images with raycastTarget, Buttons, TextFields and
// PointerSurfaces; the topmost is the one drawn last (higher canvas sortOrder, then later in hierarchy
// order, children after their parents). The hit object's own handler (Button, TextField or
// PointerSurface), or else its nearest ancestor's, takes the pointer; with none, the pointer is absorbed.
// One pointer at a time: the window merges fingers into one touch surface before it gets here.
// Layout is computed when asked, not cached, so a rect is current even right after a tracker moved it.
#pragma once

#include <cstddef>
#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/engine/EngineSystem.h"
#include "platform/ui/Rect.h"

namespace tr {

class Canvas;
class Component;
class SceneObject;
class Text;
class TextField;
class UiImage;
class World;
struct LayoutFrame;

struct UiInputEvent {
  enum class Kind { PointerDown, PointerUp, TextInput, Backspace, Enter };
  Kind kind = Kind::PointerDown;
  glm::vec2 position{0.0f};  // pointer events: window px, origin top-left
  std::string text;          // TextInput: UTF-8
};

// One thing for the renderer to draw, in draw order. Exactly one of image / text / textField is set.
struct UiDrawItem {
  const Component* component = nullptr;  // the drawable component
  const UiImage* image = nullptr;
  const Text* text = nullptr;
  const TextField* textField = nullptr;
  const Canvas* canvas = nullptr;  // the root canvas being drawn
  Rect rect;                       // the object's layout rect, window px (origin top-left)
  float pixelsPerUnit = 1.0f;      // window px per reference unit here (canvas scale × local scales): font sizes
};

class UiSystem final : public EngineSystem {
 public:
  // Becomes the world's UiSystem service (and picks up canvases that are already enabled).
  explicit UiSystem(World& world);
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;
  ~UiSystem() override;

  const char* name() const override { return "ui"; }

  // The drawing surface in pixels; negative sizes count as 0 (a minimised window).
  void SetWindowSize(int width, int height);
  glm::ivec2 windowSize() const { return window_; }

  // --- input that acts at once --------------------------------------------------------------------------
  void PointerDown(glm::vec2 windowPixel);
  void PointerUp(glm::vec2 windowPixel);
  void TextInput(const std::string& utf8);  // to the field being edited, if any
  void Backspace();
  void Enter();

  // --- input queued by the window -----------------------------------------------------------------------
  void Queue(UiInputEvent event);
  void QueuePointerDown(glm::vec2 windowPixel) { Queue({UiInputEvent::Kind::PointerDown, windowPixel, {}}); }
  void QueuePointerUp(glm::vec2 windowPixel) { Queue({UiInputEvent::Kind::PointerUp, windowPixel, {}}); }
  void QueueTextInput(std::string utf8) { Queue({UiInputEvent::Kind::TextInput, {}, std::move(utf8)}); }
  void QueueBackspace() { Queue({UiInputEvent::Kind::Backspace, {}, {}}); }
  void QueueEnter() { Queue({UiInputEvent::Kind::Enter, {}, {}}); }
  std::size_t queuedCount() const { return queue_.size(); }
  // Applies the queued events in arrival order; events queued meanwhile wait for the next frame.
  void DispatchInput() override;

  // --- state ----------------------------------------------------------------------------------------
  // The topmost raycast target's object under a pixel, or nullptr.
  SceneObject* ObjectAt(glm::vec2 windowPixel) const;
  // The Button, TextField or PointerSurface that a pointer going down there would reach, or nullptr.
  Component* PointerTargetAt(glm::vec2 windowPixel) const;
  bool pointerHeld() const { return pointerDown_; }
  TextField* focusedField() const;
  // Whether the window should deliver typed text (a field is being edited).
  bool wantsTextInput() const { return focusedField() != nullptr; }

  // --- drawing ----------------------------------------------------------------------------------------
  // Active, enabled root canvases by sortOrder (equal orders: first enabled first). A Canvas below
  // another canvas is drawn as part of it, not as a root.
  std::vector<const Canvas*> CanvasesInDrawOrder() const;
  // Every active, enabled Image, Text and TextField of those canvases in draw order: canvas by canvas,
  // depth first, parents before children, an object's components in their order.
  void ForEachDrawable(const std::function<void(const UiDrawItem&)>& visit) const;
  std::vector<UiDrawItem> DrawList() const;

  // --- called by the components -------------------------------------------------------------------------
  void AddCanvas(Canvas& canvas);
  void FocusField(TextField& field);    // ends the edit of the field focused before
  void ReleaseField(TextField& field);  // if it is the focused one

 private:
  using Visitor = std::function<void(SceneObject&, const LayoutFrame&, const Canvas&)>;
  void Walk(const Visitor& visit) const;
  void WalkObject(SceneObject& object, const LayoutFrame& frame, const LayoutFrame& canvasFrame, const Canvas& root,
                  const Visitor& visit) const;
  void Apply(const UiInputEvent& event);
  void CancelPress();

  World& world_;
  glm::ivec2 window_{540, 960};        // px
  std::vector<Ref<Canvas>> canvases_;  // in the order first enabled; disabled ones stay, skipped
  std::vector<UiInputEvent> queue_;
  bool pointerDown_ = false;
  Ref<Component> held_;  // the Button or PointerSurface the pointer went down on
  Ref<TextField> focused_;
};

}  // namespace tr
