/*
 * Translates the interface model into rectangles and texts in pixels, one drawable at a time and
 * in the order the model gives them. Draw first stores the surface size, which the helpers use to
 * drop what lies outside, so they are only meaningful during a Draw call. Labels and text fields
 * share one function for size, colour, alignment and shadow, then add their own string. Bold text
 * and the caret need font measurements: without a font, bold runs are not fitted here and no caret
 * appears.
 */
#include "platform/graphics/InterfaceDrawing.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/graphics/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"

namespace tr {

namespace {

PixelRect ToPixels(const Rect& r) { return {r.x, r.y, r.width, r.height}; }

// Whether any of the rect lies on the drawing surface.
bool OnSurface(const PixelRect& r, glm::vec2 surface) {
  // The comparisons are strict, so a rect that merely touches an edge is off the surface: x = -100
  // with width 100 ends at 0 and is dropped.
  return r.width > 0.0f && r.height > 0.0f && r.x < surface.x && r.y < surface.y && r.x + r.width > 0.0f &&
         r.y + r.height > 0.0f;
}

TextAlign ToAlign(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::Left: return TextAlign::Left;
    case TextAlignment::Center: return TextAlign::Centre;
    case TextAlignment::Right: return TextAlign::Right;
  }
  return TextAlign::Centre;
}

// The weights add up to 1, so white gives 1 and pure blue only 0.07. Alpha plays no part.
float Luminance(glm::vec4 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

}  // namespace

InterfaceDrawing::InterfaceDrawing(SpriteLibrary& sprites, const RenderAssets& assets,
                                   InterfaceDrawingSettings settings)
    : sprites_(sprites), assets_(assets), settings_(settings) {}

void InterfaceDrawing::Draw(const UiSystem& ui, double time, std::vector<UiElement>& out) {
  surface_ = glm::vec2(ui.windowSize());
  if (surface_.x <= 0.0f || surface_.y <= 0.0f) return;  // minimised
  ui.ForEachDrawable([&](const UiDrawItem& item) {
    // An item is drawn as one kind only, the first that is set in this order.
    if (item.image) {
      AddImage(item, out);
    } else if (item.text) {
      AddText(item, out);
    } else if (item.textField) {
      AddField(item, time, out);
    }
  });
}

void InterfaceDrawing::AddImage(const UiDrawItem& item, std::vector<UiElement>& out) {
  const UiImage& image = *item.image;
  UiRect rect;
  rect.rect = ToPixels(item.rect);
  rect.colour = image.color;
  rect.fill = image.VisibleFill();
  // Leaves before the sprite and button lookups when nothing would show.
  if (rect.colour.a <= 0.0f || rect.fill <= 0.0f || !OnSurface(rect.rect, surface_)) return;
  const Sprite* sprite = image.sprite.get();
  rect.sprite = sprites_.Find(sprite);
  rect.cornerRadius = SpriteLibrary::CornerRadius(sprite, rect.rect);
  // The button's own picture shows the press; its label and icon children stay as they are.
  if (const Button* button = image.object().GetComponent<Button>(); button && button->pressed()) {
    // Only the colour is darkened; alpha stays, so a pressed button does not become more
    // see-through.
    rect.colour = glm::vec4(glm::vec3(rect.colour) * settings_.pressedShade, rect.colour.a);
  }
  out.emplace_back(rect);
}

// Fills in everything except the string and the ellipsis flag, which the callers set. A font size
// of 20 at 2 px per unit gives 40 px text.
UiText InterfaceDrawing::Label(const UiDrawItem& item, float fontSize, glm::vec4 colour,
                               TextAlignment alignment) const {
  UiText text;
  text.rect = ToPixels(item.rect);
  text.pixelSize = fontSize * item.pixelsPerUnit;
  text.colour = colour;
  text.align = ToAlign(alignment);
  text.verticalAlign = TextVerticalAlign::Centre;
  // Light text sits on busy 3D scenes and bright panels: a soft shadow keeps it readable.
  if (Luminance(colour) >= settings_.shadowLuminance) {
    // The shadow's opacity follows the text's, so a label at half alpha gets 0.15 instead of 0.3
    // and both fade together.
    text.shadowColour = glm::vec4(0.0f, 0.0f, 0.0f, settings_.shadowAlpha * colour.a);
    // Whole pixels and at least one: 40 px text gives 2.4, rounded to 2.
    text.shadowOffset = glm::vec2(0.0f, std::max(1.0f, std::round(text.pixelSize * 0.06f)));
  }
  return text;
}

void InterfaceDrawing::AddText(const UiDrawItem& item, std::vector<UiElement>& out) {
  const Text& label = *item.text;
  if (label.text.empty() || label.color.a <= 0.0f || !OnSurface(ToPixels(item.rect), surface_)) return;
  UiText text = Label(item, label.fontSize, label.color, label.alignment);
  text.text = label.text;
  text.ellipsis = label.ellipsis;
  if (label.bold) {
    AddBold(std::move(text), out);
  } else {
    out.emplace_back(std::move(text));
  }
}

void InterfaceDrawing::AddBold(UiText text, std::vector<UiElement>& out) {
  // One regular face ships with the game: bold is the run drawn twice a little apart, which thickens
  // every stem. Both shadows go first so that neither darkens the other copy's letters.
  const float weight = std::max(1.0f, std::round(text.pixelSize * settings_.boldWeight));
  // The stroke of a run cut with an ellipsis must be cut the same way: measure once, cut both.
  if (text.ellipsis && assets_.font) {
    // Room for the second copy is taken off first: a 200 px rect with a weight of 2 fits the text
    // to 198 px. Clearing the flag keeps the already fitted string from being cut again.
    text.text = assets_.font->FitText(text.text, static_cast<float>(Font::RoundPixelSize(text.pixelSize)),
                                      std::max(text.rect.width - weight, 0.0f));
    text.ellipsis = false;
  }
  // Half the distance goes to each side, so the doubled run stays centred where the single one
  // would be.
  text.rect.x -= weight * 0.5f;
  UiText second = text;
  second.rect.x += weight;
  if (text.shadowColour.a > 0.0f) {
    for (const UiText* copy : {&text, &second}) {
      // Each shadow becomes an ordinary text in the shadow's colour, moved by its offset, with its
      // own shadow switched off.
      UiText shadow = *copy;
      shadow.colour = copy->shadowColour;
      shadow.shadowColour = glm::vec4(0.0f);
      shadow.rect.x += copy->shadowOffset.x;
      shadow.rect.y += copy->shadowOffset.y;
      out.emplace_back(std::move(shadow));
    }
    // The shadows are already in the list, so the letters must not bring them along again.
    text.shadowColour = glm::vec4(0.0f);
    second.shadowColour = glm::vec4(0.0f);
  }
  out.emplace_back(std::move(text));
  out.emplace_back(std::move(second));
}

void InterfaceDrawing::AddField(const UiDrawItem& item, double time, std::vector<UiElement>& out) {
  const TextField& field = *item.textField;
  if (!OnSurface(ToPixels(item.rect), surface_)) return;
  // The hint disappears as soon as editing starts, even while the field is still empty.
  const bool placeholder = field.text.empty() && !field.editing();
  UiText text = Label(item, field.fontSize, placeholder ? field.placeholderColor : field.color, field.alignment);
  text.text = placeholder ? field.placeholder : field.text;
  const Font* font = assets_.font ? &*assets_.font : nullptr;
  // Measured at the rounded size, as in AddBold; the caret's position depends on this width.
  const float size = static_cast<float>(Font::RoundPixelSize(text.pixelSize));
  const float width = font ? font->MeasureText(text.text, size) : 0.0f;
  if (field.editing()) {
    // While typing, the end of a long name stays in view instead of being cut.
    text.ellipsis = false;
    // A 240 px name in a 200 px box now starts 40 px left of it, with its end at the right edge.
    if (width > text.rect.width) text.align = TextAlign::Right;
  }
  // Alignment and box are copied because the text is moved away next and the caret still needs
  // them.
  const TextAlign align = text.align;
  const PixelRect box = text.rect;
  if (!text.text.empty()) out.emplace_back(std::move(text));

  // The lower limit keeps the period above zero for the fmod below. With a period of 1 s the caret
  // shows for the first 0.6 s: at 2.3 s it is on, at 2.7 s off.
  const double period = static_cast<double>(std::max(settings_.caretPeriod, 0.05f));
  const bool caretOn = std::fmod(std::max(time, 0.0), period) < period * 0.6;
  if (!field.editing() || !caretOn || font == nullptr) return;
  // Finds where the run starts, then adds the width of the text before the caret. With a box at
  // 100, 200 wide, centred text of 80 starts at 160; 30 px before the caret puts it at 190. While
  // editing, the drawn string is field.text, so the byte offset fits it; it must not exceed the
  // string's length, or substr throws.
  float x = box.x;
  if (align == TextAlign::Centre) x += (box.width - width) * 0.5f;
  if (align == TextAlign::Right) x += box.width - width;
  x = std::round(x) + font->MeasureText(std::string_view(field.text).substr(0, field.caretByteOffset()), size);
  const FontMetrics metrics = font->Metrics(size);
  const float height = (metrics.ascent - metrics.descent) * 0.9f;
  UiRect caret;
  // At least one pixel wide, so the caret does not vanish at small scales.
  caret.rect = {x, box.y + (box.height - height) * 0.5f, std::max(1.0f, settings_.caretWidth * item.pixelsPerUnit),
                height};
  caret.colour = field.color;
  out.emplace_back(caret);
}

}  // namespace tr
