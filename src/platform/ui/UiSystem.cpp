/*
 * Routes input to interface components and lists what to draw, both from one walk over the
 * canvases, so what is drawn last is also what is hit first. A press is remembered in held_ from
 * pointer down to pointer up, and the edited field in focused_, which TextField sets and clears
 * through FocusField and ReleaseField. Handlers run in the middle of these steps and may change or
 * destroy objects, so state is updated before they are called and references are read again
 * afterwards.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <utility>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerSurface.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UiImage.h"

namespace tr {

namespace {

bool IsRaycastTarget(const Component& c) {
  if (!c.isActiveAndEnabled()) return false;
  // An image with raycastTarget off only rules itself out; a Button on the same object still makes
  // the object a target.
  if (const auto* image = dynamic_cast<const UiImage*>(&c)) return image->raycastTarget;
  return dynamic_cast<const Button*>(&c) || dynamic_cast<const TextField*>(&c) ||
         dynamic_cast<const PointerSurface*>(&c);
}

bool HasRaycastTarget(const SceneObject& object) {
  for (const auto& c : object.components()) {
    if (IsRaycastTarget(*c)) return true;
  }
  return false;
}

// Returns the first enabled handler in component order. A button that is not interactable still
// counts, so it absorbs the press instead of passing it to an ancestor.
Component* PointerHandlerOf(const SceneObject& object) {
  for (const auto& c : object.components()) {
    if (!c->isActiveAndEnabled()) continue;
    if (dynamic_cast<Button*>(c.get()) || dynamic_cast<TextField*>(c.get()) || dynamic_cast<PointerSurface*>(c.get())) {
      return c.get();
    }
  }
  return nullptr;
}

// Starts at the parent, so an object's own canvas doesn't count. A disabled canvas above does
// count, which keeps the nested one from becoming a root.
bool HasCanvasAbove(const SceneObject& object) {
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
    if (t->object().GetComponent<Canvas>()) return true;
  }
  return false;
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(world) {
  world_.SetService<UiSystem>(this);
  std::vector<Canvas*> existing;
  // Canvases enabled before this system existed had no service to add themselves to, so they are
  // collected here.
  world_.FindComponentsOfType(existing);
  for (Canvas* c : existing) {
    if (c->isActiveAndEnabled()) AddCanvas(*c);
  }
}

UiSystem::~UiSystem() {
  // Another UiSystem may have taken over the service since; its registration must stay.
  if (world_.service<UiSystem>() == this) world_.SetService<UiSystem>(nullptr);
}

void UiSystem::SetWindowSize(int width, int height) { window_ = {std::max(width, 0), std::max(height, 0)}; }

// --- input ------------------------------------------------------------------------------------------------

void UiSystem::Queue(UiInputEvent event) { queue_.push_back(std::move(event)); }

void UiSystem::DispatchInput() {
  // The queue is emptied before anything is applied, so handlers can queue events without
  // disturbing this loop, and those wait for the next call.
  const std::vector<UiInputEvent> events = std::exchange(queue_, {});
  for (const UiInputEvent& e : events) Apply(e);
}

void UiSystem::Apply(const UiInputEvent& event) {
  switch (event.kind) {
    case UiInputEvent::Kind::PointerDown: PointerDown(event.position); break;
    case UiInputEvent::Kind::PointerUp: PointerUp(event.position); break;
    case UiInputEvent::Kind::TextInput: TextInput(event.text); break;
    case UiInputEvent::Kind::Backspace: Backspace(); break;
    case UiInputEvent::Kind::Enter: Enter(); break;
  }
}

void UiSystem::PointerDown(glm::vec2 windowPixel) {
  // A second down without an up in between (a lost release): the first press ends without a click.
  if (pointerDown_) CancelPress();
  pointerDown_ = true;

  // Resolved before the edit ends, so the tap goes to what was under the pointer when it landed,
  // even if an end-of-edit handler moves things. Held as a Ref because such a handler may destroy
  // it.
  const Ref<Component> target = PointerTargetAt(windowPixel);
  // A tap anywhere but on the field being edited ends its edit, before anything else reacts.
  if (TextField* editing = focused_.get(); editing && editing != target.get()) editing->EndEdit();
  // The end-of-edit handlers may have hidden or destroyed what was hit.
  Component* hit = target.get();
  if (!hit || !hit->isActiveAndEnabled()) return;

  if (auto* field = dynamic_cast<TextField*>(hit)) {
    // Fields are not put in held_: editing starts on the press, and the release has nothing left
    // to do.
    field->BeginEdit();
  } else if (auto* button = dynamic_cast<Button*>(hit)) {
    if (!button->interactable) return;
    button->pressed_ = true;
    held_ = button;
  } else if (auto* surface = dynamic_cast<PointerSurface*>(hit)) {
    // Recorded before the call, so a release made from inside the surface's handler already finds
    // it.
    held_ = surface;
    surface->PointerDown();
  }
}

void UiSystem::PointerUp(glm::vec2 windowPixel) {
  if (!pointerDown_) return;
  pointerDown_ = false;
  // Both the flag and held_ are reset before any handler runs, so a click handler sees no press in
  // progress and may start a new one.
  Component* held = std::exchange(held_, nullptr).get();
  if (!held) return;
  if (auto* button = dynamic_cast<Button*>(held)) {
    const bool wasPressed = std::exchange(button->pressed_, false);
    // A click needs the button to be still pressed and the release to resolve to the same button.
    // Sliding off and back still clicks, and so does releasing over a child image, since the
    // lookup climbs to the button.
    if (wasPressed && PointerTargetAt(windowPixel) == button) button->Click();
  } else if (auto* surface = dynamic_cast<PointerSurface*>(held)) {
    // Even if the surface was hidden meanwhile: a player who lets go must stop, whatever is on screen.
    surface->PointerUp();
  }
}

// Ends a press without a click, while a surface still gets the PointerUp that matches its
// PointerDown. With nothing held, both casts give nullptr and only the flag changes.
void UiSystem::CancelPress() {
  pointerDown_ = false;
  Component* held = std::exchange(held_, nullptr).get();
  if (auto* button = dynamic_cast<Button*>(held)) {
    button->pressed_ = false;
  } else if (auto* surface = dynamic_cast<PointerSurface*>(held)) {
    surface->PointerUp();
  }
}

void UiSystem::TextInput(const std::string& utf8) {
  if (TextField* field = focusedField()) field->Insert(utf8);
}

void UiSystem::Backspace() {
  if (TextField* field = focusedField()) field->Backspace();
}

void UiSystem::Enter() {
  if (TextField* field = focusedField()) field->EndEdit();
}

// --- state --------------------------------------------------------------------------------------------

TextField* UiSystem::focusedField() const {
  TextField* field = focused_.get();
  // The focus is assigned slightly before the field starts editing, so the editing flag is checked
  // too; typed input in between is dropped.
  return field && field->editing() ? field : nullptr;
}

void UiSystem::FocusField(TextField& field) {
  TextField* previous = focused_.get();
  // The new field is stored before the old edit ends: the old field's ReleaseField then finds it
  // is no longer focused and leaves the new focus alone.
  focused_ = &field;
  if (previous && previous != &field) previous->EndEdit();
}

void UiSystem::ReleaseField(TextField& field) {
  if (focused_.get() == &field) focused_ = nullptr;
}

SceneObject* UiSystem::ObjectAt(glm::vec2 windowPixel) const {
  SceneObject* top = nullptr;
  Walk([&](SceneObject& object, const LayoutFrame& frame, const Canvas&) {
    // Every match overwrites the last one, so the object visited last, which is drawn on top,
    // remains. The whole tree has to be walked; stopping at the first match would return the
    // bottom one.
    if (HasRaycastTarget(object) && frame.ScreenRect().Contains(windowPixel)) top = &object;
  });
  return top;
}

Component* UiSystem::PointerTargetAt(glm::vec2 windowPixel) const {
  // Climbs from the topmost hit only. If neither it nor an ancestor has a handler the result is
  // nullptr, and objects lying beneath it are not tried.
  for (const SceneObject* o = ObjectAt(windowPixel); o;) {
    if (Component* handler = PointerHandlerOf(*o)) return handler;
    const Transform* parent = o->transform().parent();
    o = parent ? &parent->object() : nullptr;
  }
  return nullptr;
}

// --- drawing ------------------------------------------------------------------------------------------

void UiSystem::AddCanvas(Canvas& canvas) {
  // Drops references to canvases that are gone. One that is already listed keeps its place when
  // added again, so disabling and enabling it doesn't change its order among equals.
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
  for (const Ref<Canvas>& c : canvases_) {
    if (c.get() == &canvas) return;
  }
  canvases_.emplace_back(&canvas);
}

std::vector<const Canvas*> UiSystem::CanvasesInDrawOrder() const {
  std::vector<const Canvas*> out;
  for (const Ref<Canvas>& ref : canvases_) {
    const Canvas* c = ref.get();
    if (c && c->isActiveAndEnabled() && !HasCanvasAbove(c->object())) out.push_back(c);
  }
  // Must be stable to keep the listed order for equal values: A(5), B(0), C(5) gives B, A, C.
  std::stable_sort(out.begin(), out.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  return out;
}

void UiSystem::Walk(const Visitor& visit) const {
  for (const Canvas* canvas : CanvasesInDrawOrder()) {
    const LayoutFrame frame = canvas->Frame();
    WalkObject(canvas->object(), frame, frame, *canvas, visit);
  }
}

// Carries two frames down: the object's own, which RectLayout children are placed in, and that of
// the nearest canvas, which plain children fall back to. This must choose frames the same way as
// LayoutFrameOf, or drawing and hit tests would disagree with ScreenRect.
void UiSystem::WalkObject(SceneObject& object, const LayoutFrame& frame, const LayoutFrame& canvasFrame,
                          const Canvas& root, const Visitor& visit) const {
  visit(object, frame, root);
  for (Transform* child : object.transform().children()) {
    SceneObject& o = child->object();
    // Checking the object's own flag is enough, because the children of an inactive object are
    // never reached.
    if (!o.activeSelf() || o.destroyed()) continue;
    // An object without a layout rect stands for its canvas's rect (see UiLayout.h).
    if (const Canvas* nested = o.GetComponent<Canvas>()) {
      const LayoutFrame nestedFrame = nested->Frame();
      // A nested canvas replaces both frames but keeps the root, so its items report the root
      // canvas and its own sortOrder has no effect here.
      WalkObject(o, nestedFrame, nestedFrame, root, visit);
    } else if (const RectLayout* layout = o.GetComponent<RectLayout>()) {
      WalkObject(o, layout->FrameIn(frame), canvasFrame, root, visit);
    } else {
      WalkObject(o, canvasFrame, canvasFrame, root, visit);
    }
  }
}

void UiSystem::ForEachDrawable(const std::function<void(const UiDrawItem&)>& visit) const {
  Walk([&](SceneObject& object, const LayoutFrame& frame, const Canvas& root) {
    for (const auto& c : object.components()) {
      if (!c->isActiveAndEnabled()) continue;
      UiDrawItem item;
      item.image = dynamic_cast<const UiImage*>(c.get());
      item.text = dynamic_cast<const Text*>(c.get());
      item.textField = dynamic_cast<const TextField*>(c.get());
      // Other components, Button among them, produce no item; an object with an image and a text
      // produces two, sharing one rect.
      if (!item.image && !item.text && !item.textField) continue;
      item.component = c.get();
      item.canvas = &root;
      item.rect = frame.ScreenRect();
      item.pixelsPerUnit = frame.PixelsPerUnit();
      visit(item);
    }
  });
}

std::vector<UiDrawItem> UiSystem::DrawList() const {
  std::vector<UiDrawItem> out;
  // Copies each item, so the list outlives the walk, but the component pointers inside it last
  // only as long as the components do.
  ForEachDrawable([&](const UiDrawItem& item) { out.push_back(item); });
  return out;
}

}  // namespace tr
