// InterfaceDrawing: the interface model (UiSystem's drawables in draw order) as RenderFrame interface
// elements — images with their sprite, colour and fill, labels, text fields with a caret while editing,
// and a darker look for a button being pressed. It reads the model only; hit tests stay in UiSystem.
#pragma once

#include <vector>

#include "platform/render/RenderAssets.h"
#include "platform/render/RenderFrame.h"
#include "platform/ui/Text.h"

namespace tr {

class SpriteLibrary;
class UiSystem;
struct UiDrawItem;

struct InterfaceDrawingSettings {
  float pressedShade = 0.8f;        // a pressed button's image is drawn this much as bright, 0..1
  float caretWidth = 2.0f;          // px per reference unit of the field's scale
  float caretPeriod = 1.0f;         // caret blink period, s of game time
  float shadowLuminance = 0.6f;     // text at least this light gets a soft drop shadow, 0..1
  float shadowAlpha = 0.3f;         // opacity of that shadow, 0..1
  float boldWeight = 1.0f / 24.0f;  // how far apart a bold run's two strokes lie, em
};

class InterfaceDrawing {
 public:
  // Both must outlive this object; text is measured with assets.font when there is one.
  InterfaceDrawing(SpriteLibrary& sprites, const RenderAssets& assets, InterfaceDrawingSettings settings = {});

  // Appends the interface of `ui` to `out`; `time` (s) drives the caret's blink.
  void Draw(const UiSystem& ui, double time, std::vector<UiElement>& out);

 private:
  void AddImage(const UiDrawItem& item, std::vector<UiElement>& out);
  void AddText(const UiDrawItem& item, std::vector<UiElement>& out);
  void AddBold(UiText text, std::vector<UiElement>& out);
  void AddField(const UiDrawItem& item, double time, std::vector<UiElement>& out);
  UiText Label(const UiDrawItem& item, float fontSize, glm::vec4 colour, TextAlignment alignment) const;

  SpriteLibrary& sprites_;
  const RenderAssets& assets_;
  InterfaceDrawingSettings settings_;
  glm::vec2 surface_{0.0f};
};

}  // namespace tr
