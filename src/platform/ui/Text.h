// Text: a label drawn in its object's layout rect. Measuring, wrapping and cutting long text are the
// renderer's; this carries what it needs.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/data/ComponentRegistry.h"

namespace tr {

// Horizontal placement of text in its rect; vertically it is centred.
enum class TextAlignment { Left, Center, Right };
constexpr std::array<std::string_view, 3> EnumNames(TextAlignment) { return {"Left", "Center", "Right"}; }

class Text : public Component {
 public:
  std::string text;                     // UTF-8
  float fontSize = 32.0f;               // em size, reference units
  Color color{1.0f, 1.0f, 1.0f, 1.0f};  // RGBA 0..1
  TextAlignment alignment = TextAlignment::Center;
  bool bold = false;
  bool ellipsis = true;  // cut text wider than the rect with "…"

  static void Describe(TypeBuilder<Text>& t);

  void SetText(const std::string& value) { text = value; }
  void SetColor(const Color& c) { color = c; }
};

}  // namespace tr
