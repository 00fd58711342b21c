/*
 * Publishes the label's fields and its SetText operation by name; SetColor is not in the table.
 */
#include "platform/ui/Text.h"

namespace tr {

void Text::Describe(TypeBuilder<Text>& t) {
  t.Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("color", &Text::color)
      .Field("alignment", &Text::alignment)
      .Field("bold", &Text::bold)
      .Field("ellipsis", &Text::ellipsis)
      .Operation("SetText", &Text::SetText);
}

}  // namespace tr
