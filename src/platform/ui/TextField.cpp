/*
 * Edits UTF-8 text at a byte caret and keeps the field's editing flag in step with the focus held
 * by UiSystem. BeginEdit takes the focus, EndEdit and OnDisable give it back, and only EndEdit
 * tells the observer and the subscribers.
 */
#include "platform/ui/TextField.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/ui/InputObserver.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Utf8Editing.h"

namespace tr {

void TextField::Describe(TypeBuilder<TextField>& t) {
  t.Field("text", &TextField::text)
      .Field("characterLimit", &TextField::characterLimit)
      .Field("interactable", &TextField::interactable)
      .Field("placeholder", &TextField::placeholder)
      .Field("fontSize", &TextField::fontSize)
      .Field("color", &TextField::color)
      .Field("placeholderColor", &TextField::placeholderColor)
      .Field("alignment", &TextField::alignment)
      .Operation("SetText", &TextField::SetText)
      .Operation("BeginEdit", &TextField::BeginEdit)
      .Operation("EndEdit", &TextField::EndEdit);
}

// Counts the code points before the byte caret: with "é" stored as two bytes, byte offset 3 in
// "aéb" is index 2.
int TextField::caretIndex() const { return Utf8CodePointCount(std::string_view(text).substr(0, caret_)); }

void TextField::SetText(const std::string& value) {
  text = value;
  if (characterLimit > 0) text.resize(Utf8OffsetOfCodePoint(text, characterLimit));
  caret_ = text.size();
}

void TextField::BeginEdit() {
  if (editing_ || !isActiveAndEnabled() || !interactable) return;
  // Handlers of the field that loses focus run inside this call, before this one counts as
  // editing; setting the caret afterwards covers text they changed here.
  if (UiSystem* ui = world().service<UiSystem>()) ui->FocusField(*this);
  editing_ = true;
  caret_ = text.size();
}

void TextField::EndEdit() {
  if (!editing_) return;
  // Cleared before anyone is notified, so a handler that calls EndEdit again returns at once and
  // the edit is raised once.
  editing_ = false;
  if (UiSystem* ui = world().service<UiSystem>()) ui->ReleaseField(*this);
  InputObserver* observer = world().service<InputObserver>();
  if (observer) observer->OnTextEdited(*this);
  const InputHandling handling(observer);
  // A copy: a handler that changes the text must not change what later handlers hear.
  const std::string edited = text;
  onEndEdit.Raise(edited);
}

void TextField::Insert(std::string_view typed) {
  // The text member is public and may have been shortened since the caret was set, so the caret is
  // pulled back inside it first.
  caret_ = std::min(caret_, text.size());
  int count = characterLimit > 0 ? Utf8CodePointCount(text) : 0;
  for (const std::string& codePoint : Utf8TypedCodePoints(typed)) {
    // With a limit of 5 and "abcd" present, typing "xyz" inserts x and drops the rest.
    if (characterLimit > 0 && count >= characterLimit) break;
    text.insert(caret_, codePoint);
    caret_ += codePoint.size();
    ++count;
  }
}

void TextField::Backspace() {
  caret_ = std::min(caret_, text.size());
  if (caret_ == 0) return;
  const std::size_t start = Utf8PreviousBoundary(text, caret_);
  text.erase(start, caret_ - start);
  caret_ = start;
}

void TextField::OnDisable() {
  if (!editing_) return;
  editing_ = false;
  if (UiSystem* ui = world().service<UiSystem>()) ui->ReleaseField(*this);
}

}  // namespace tr
