// A mixer: a tree of groups (Master at the root) with volumes in dB, and float parameters exposed
// by name that set a group's volume. Main-thread data only; AudioEngine forwards its gains to the mixing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tr {

struct MixerGroup {
  std::string name;
  int parent = -1;        // index of the parent group; -1 only for the root
  float volumeDb = 0.0f;  // this group's own level, dB (0 = full, -80 = silent)
};

struct MixerParameter {
  std::string name;  // the name the game sets, e.g. "musicVolume"
  int group = 0;     // index of the group whose volume it drives
};

class AudioMixer {
 public:
  static constexpr int kMaxGroups = 32;  // the mixing thread keeps one gain per group in a fixed table

  // A mixer with a single root group.
  explicit AudioMixer(std::string rootName = "Master", float rootVolumeDb = 0.0f);

  // Adds a group under `parent` and returns its index, or -1 when the name is taken, the parent does
  // not exist or kMaxGroups is reached.
  int AddGroup(std::string name, int parent, float volumeDb = 0.0f);
  // Exposes `name` as a float parameter driving `group`'s volume; false if the name is taken or the
  // group does not exist.
  bool ExposeParameter(std::string name, int group);

  // Sets the exposed parameter `name` in dB (clamped to [-80, 20]); false if no parameter has that name.
  bool SetFloat(std::string_view name, float db);
  // The exposed parameter's current value in dB; nullopt if no parameter has that name.
  std::optional<float> GetFloat(std::string_view name) const;

  int Root() const { return 0; }
  int GroupCount() const { return static_cast<int>(groups_.size()); }
  const MixerGroup& Group(int index) const { return groups_[static_cast<size_t>(index)]; }
  const std::vector<MixerParameter>& parameters() const { return parameters_; }
  // Index of the group called `name`, or -1.
  int FindGroup(std::string_view name) const;
  void SetGroupVolume(int group, float db);

  // The linear gain a voice routed to `group` is played at: the product of the group's and all its
  // ancestors' gains, so a silent Master silences everything.
  float GroupGain(int group) const;

  // Changes with every volume change, so a reader can tell cheaply when to resend gains.
  uint64_t Revision() const { return revision_; }

 private:
  std::vector<MixerGroup> groups_;
  std::vector<MixerParameter> parameters_;
  uint64_t revision_ = 0;
};

}  // namespace tr
