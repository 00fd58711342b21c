/*
 * Fills a text field with the stored player name, or the default when none is stored, and writes
 * the field's text back to the preferences whenever an edit ends.
 */
#include "runners/PlayerName.h"

#include "platform/core/SceneObject.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/TextField.h"
#include "progress/SavedProgress.h"

namespace tr {

void PlayerName::OnCreate() {
  nameField = object().GetComponent<TextField>();
  TextField* field = nameField.get();
  if (!field) return;
  field->SetText(Prefs(world()).GetText(keys::kPlayerName, keys::kDefaultPlayerName));
  Listen(field->onEndEdit, &PlayerName::HandleEndEdit);
}

// The event's text is ignored because SaveName reads the field itself.
void PlayerName::HandleEndEdit(const std::string& /*text*/) { SaveName(); }

void PlayerName::SaveName() {
  if (TextField* field = nameField.get()) Prefs(world()).SetText(keys::kPlayerName, field->text);
}

}  // namespace tr
