// TextField: a single-line text input (the player's name). A tap on it starts editing; typed text goes
// in at the caret, backspace removes the code point before it; Enter or a tap anywhere else ends the
// edit and raises onEndEdit with the text exactly as typed (nothing trimmed, empty included).
// Disabling a field while it is being edited stops the edit without raising. UiSystem routes pointers
// and keys here; the methods below also work directly, for bots and tests. The renderer draws `text`
// (or the placeholder while it is empty and not being edited) and a caret while editing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Notification.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace tr {

class TextField : public Component {
 public:
  std::string text;                                // UTF-8, as typed
  int characterLimit = 0;                          // most code points the field takes; 0 = no limit
  bool interactable = true;                        // false: a tap does not start editing
  std::string placeholder;                         // shown while empty and not editing
  float fontSize = 32.0f;                          // em size, reference units
  Color color{1.0f, 1.0f, 1.0f, 1.0f};             // RGBA 0..1
  Color placeholderColor{1.0f, 1.0f, 1.0f, 0.5f};  // RGBA 0..1
  TextAlignment alignment = TextAlignment::Left;
  Notification<const std::string&> onEndEdit;  // the text when an edit ends

  static void Describe(TypeBuilder<TextField>& t);

  bool editing() const { return editing_; }
  std::size_t caretByteOffset() const { return caret_ < text.size() ? caret_ : text.size(); }  // a code point boundary
  int caretIndex() const;                                                                      // in code points

  // Replaces the text (cut to characterLimit) and puts the caret at its end; raises nothing.
  void SetText(const std::string& value);

  // Starts editing with the caret at the end (ending another field's edit first); nothing when the
  // field is inactive, disabled or not interactable, or already editing.
  void BeginEdit();
  // Ends the edit and raises onEndEdit once; nothing when not editing.
  void EndEdit();

  // Inserts typed text at the caret exactly as typed, code point by code point until characterLimit (a
  // byte that is not UTF-8 counts as one).
  void Insert(std::string_view typed);
  // Removes the code point before the caret.
  void Backspace();

 protected:
  void OnDisable() override;

 private:
  bool editing_ = false;
  std::size_t caret_ = 0;  // byte offset into text
};

}  // namespace tr
