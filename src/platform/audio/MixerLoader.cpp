/*
 * Builds an AudioMixer from JSON in two passes, groups first and parameters second, because a
 * parameter refers to its group by name. The top-level shape is checked before either pass starts.
 * The first group creates the mixer and later ones attach to a parent already in it. A problem
 * ends the parse with nullopt and a message in the shared error, so a caller never receives a
 * half-built mixer.
 */
#include "platform/audio/MixerLoader.h"

#include "platform/audio/Decibels.h"
#include "platform/data/JsonFieldReader.h"

namespace tr {

std::optional<AudioMixer> ParseMixer(const std::string& text, const std::string& source, AudioError& error) {
  const nlohmann::json json = ParseJsonText(text, source, error.message);
  if (json.is_discarded()) return std::nullopt;
  JsonFieldReader top(json, source, "", error.message);
  const nlohmann::json* groups = top.Array("groups", true);
  const nlohmann::json* parameters = top.Array("parameters", false);
  top.RejectUnknownFields();
  if (!top.Ok()) return std::nullopt;
  // The group loop relies on this check: without a first entry the mixer below would stay unset,
  // and the parameter pass would dereference it.
  if (groups->empty()) {
    top.Fail("groups", "empty: list the root group (e.g. {\"name\": \"Master\"}) first");
    return std::nullopt;
  }
  if (groups->size() > static_cast<size_t>(AudioMixer::kMaxGroups)) {
    top.Fail("groups", std::to_string(groups->size()) + " groups; at most " + std::to_string(AudioMixer::kMaxGroups) +
                           " are supported");
    return std::nullopt;
  }

  // Optional because the mixer needs the root's name and volume to be constructed; it is filled on
  // the first pass of the loop.
  std::optional<AudioMixer> mixer;
  for (size_t i = 0; i < groups->size(); ++i) {
    JsonFieldReader in((*groups)[i], source, top.Child("groups", i), error.message);
    std::string name;
    std::string parent;
    float volumeDb = 0.0f;
    in.Text("name", name);
    in.Text("parent", parent);
    in.Number("volumeDb", volumeDb, kSilentDb, kMaxDb);
    in.RejectUnknownFields();
    if (in.Ok() && name.empty()) in.Fail("name", "missing or empty");
    if (!in.Ok()) return std::nullopt;
    if (i == 0) {
      if (!parent.empty()) {
        in.Fail("parent", "the first group is the root and has no parent");
        return std::nullopt;
      }
      mixer.emplace(name, volumeDb);
      continue;
    }
    if (parent.empty()) {
      in.Fail("parent", "missing: only the first group is a root (e.g. \"parent\": \"" + mixer->Group(0).name + "\")");
      return std::nullopt;
    }
    if (mixer->FindGroup(name) >= 0) {
      in.Fail("name", "'" + name + "' is used by an earlier group");
      return std::nullopt;
    }
    // The lookup runs before this group is added, so a group cannot name itself or a later one as
    // parent, and the tree cannot contain a cycle. With Master, Music (parent Sfx), Sfx, the parse
    // stops at Music.
    const int parentIndex = mixer->FindGroup(parent);
    if (parentIndex < 0) {
      in.Fail("parent", "'" + parent + "' is not a group listed before this one");
      return std::nullopt;
    }
    mixer->AddGroup(name, parentIndex, volumeDb);
  }

  for (size_t i = 0; parameters && i < parameters->size(); ++i) {
    JsonFieldReader in((*parameters)[i], source, top.Child("parameters", i), error.message);
    std::string name;
    std::string group;
    in.Text("name", name);
    in.Text("group", group);
    in.RejectUnknownFields();
    if (in.Ok() && name.empty()) in.Fail("name", "missing or empty");
    if (in.Ok() && group.empty()) in.Fail("group", "missing: name the group whose volume this parameter sets");
    if (!in.Ok()) return std::nullopt;
    // All groups exist by now, so the order of the parameters does not matter.
    const int groupIndex = mixer->FindGroup(group);
    if (groupIndex < 0) {
      in.Fail("group", "'" + group + "' is not a group of this mixer");
      return std::nullopt;
    }
    if (!mixer->ExposeParameter(name, groupIndex)) {
      in.Fail("name", "'" + name + "' is exposed twice");
      return std::nullopt;
    }
  }
  return mixer;
}

std::optional<AudioMixer> LoadMixer(const std::filesystem::path& path, AudioError& error) {
  std::string text;
  // The same path string opens the file and serves as the source in parse messages.
  if (!ReadTextFile(path.generic_string(), text, error.message)) return std::nullopt;
  return ParseMixer(text, path.generic_string(), error);
}

}  // namespace tr
