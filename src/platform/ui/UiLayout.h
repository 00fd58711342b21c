// Which layout frame an interface object has: an object with a Canvas fills that canvas; one with a
// RectLayout sits in its parent's frame; any other object (and so the parent of a RectLayout whose parent
// has none) stands for the rect of the nearest canvas above it. Outside every canvas the window is
// treated as a canvas of the default reference resolution.
#pragma once

#include "platform/ui/LayoutFrame.h"

namespace tr {

class Canvas;
class SceneObject;

// The nearest Canvas on the object or above it, or nullptr.
const Canvas* CanvasOf(const SceneObject& object);

LayoutFrame LayoutFrameOf(const SceneObject& object);

// The frame the object's RectLayout is placed in.
LayoutFrame ParentLayoutFrameOf(const SceneObject& object);

}  // namespace tr
