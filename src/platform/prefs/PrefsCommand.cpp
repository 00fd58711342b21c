#include "platform/prefs/PrefsCommand.h"

#include "platform/prefs/JsonQuote.h"

namespace tr {
namespace {

// Keys are printed as they are when that cannot be misread: nothing to escape, no surrounding blanks, and
// no " = " that would look like the separator.
std::string KeyForList(const std::string& key) {
  std::string quoted = QuoteAsJson(key);
  const bool plain = !key.empty() && quoted.size() == key.size() + 2 && key.front() != ' ' && key.back() != ' ' &&
                     key.find(" = ") == std::string::npos;
  return plain ? key : quoted;
}

void PrintValue(std::ostream& out, const PrefsStore::Value& value, bool quoteText) {
  if (const auto* number = std::get_if<std::int32_t>(&value)) {
    out << *number;
  } else if (quoteText) {
    out << QuoteAsJson(std::get<std::string>(value));
  } else {
    out << std::get<std::string>(value);
  }
}

}  // namespace

int RunPrefsCommand(PrefsStore& store, const PrefsCommand& command, std::ostream& out, std::ostream& err) {
  switch (command.action) {
    case PrefsCommand::Action::List:
      for (const PrefsStore::Entry& entry : store.List()) {
        out << KeyForList(entry.key) << " = ";
        PrintValue(out, entry.value, true);
        out << '\n';
      }
      return kPrefsOk;

    case PrefsCommand::Action::Get: {
      const std::optional<PrefsStore::Entry> entry = store.Find(command.key);
      if (!entry) {
        err << "prefs: no value is stored under " << QuoteAsJson(command.key) << '\n';
        return kPrefsFailed;
      }
      PrintValue(out, entry->value, false);
      out << '\n';
      return kPrefsOk;
    }

    case PrefsCommand::Action::Set:
      if (command.intValue.has_value() == command.textValue.has_value()) {
        err << "prefs: set " << QuoteAsJson(command.key) << " needs exactly one of --int N or --text T\n";
        return kPrefsBadCommand;
      }
      if (command.intValue) {
        store.SetInt(command.key, *command.intValue);
      } else {
        store.SetText(command.key, *command.textValue);
      }
      // The store has already said why on its warning stream; this names the consequence for this command.
      if (!store.file().empty() && !store.persistent()) {
        err << "prefs: " << QuoteAsJson(command.key) << " was not saved to " << QuoteAsJson(store.file().string())
            << '\n';
        return kPrefsFailed;
      }
      return kPrefsOk;
  }
  return kPrefsBadCommand;
}

}  // namespace tr
