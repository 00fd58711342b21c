/*
 * Keeps the groups in one flat vector where a parent's index is lower than its children's, and
 * folds their dB levels into a linear gain on request. Parameters hold just a group index, so
 * SetFloat and GetFloat work on the group's own level and cannot drift from it. Adding a group or
 * changing a level raises the revision.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>

#include "platform/audio/Decibels.h"
#include "platform/core/Assert.h"

namespace tr {

AudioMixer::AudioMixer(std::string rootName, float rootVolumeDb) {
  groups_.push_back({std::move(rootName), -1, std::clamp(rootVolumeDb, kSilentDb, kMaxDb)});
}

int AudioMixer::AddGroup(std::string name, int parent, float volumeDb) {
  // The parent must exist already, which rules out cycles and gives the order GroupGain relies on.
  if (FindGroup(name) >= 0 || parent < 0 || parent >= GroupCount() || GroupCount() >= kMaxGroups) return -1;
  groups_.push_back({std::move(name), parent, std::clamp(volumeDb, kSilentDb, kMaxDb)});
  ++revision_;
  return GroupCount() - 1;
}

bool AudioMixer::ExposeParameter(std::string name, int group) {
  if (group < 0 || group >= GroupCount()) return false;
  const bool taken =
      std::any_of(parameters_.begin(), parameters_.end(), [&](const MixerParameter& p) { return p.name == name; });
  if (taken) return false;
  parameters_.push_back({std::move(name), group});
  return true;
}

bool AudioMixer::SetFloat(std::string_view name, float db) {
  for (const MixerParameter& p : parameters_) {
    if (p.name == name) {
      SetGroupVolume(p.group, db);
      return true;
    }
  }
  return false;
}

std::optional<float> AudioMixer::GetFloat(std::string_view name) const {
  for (const MixerParameter& p : parameters_) {
    if (p.name == name) return Group(p.group).volumeDb;
  }
  return std::nullopt;
}

int AudioMixer::FindGroup(std::string_view name) const {
  for (size_t i = 0; i < groups_.size(); ++i) {
    if (groups_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

void AudioMixer::SetGroupVolume(int group, float db) {
  TR_ASSERT(group >= 0 && group < GroupCount(), "AudioMixer::SetGroupVolume: no such group");
  // NaN would poison every gain below this group; treat it as silence.
  const float clamped = db == db ? std::clamp(db, kSilentDb, kMaxDb) : kSilentDb;
  MixerGroup& g = groups_[static_cast<size_t>(group)];
  // A level that clamps to the current one, such as 25 on a group already at 20, leaves the
  // revision alone.
  if (g.volumeDb == clamped) return;
  g.volumeDb = clamped;
  ++revision_;
}

float AudioMixer::GroupGain(int group) const {
  // A child and a root both at -6 dB give about 0.5 * 0.5 = 0.25.
  float gain = 1.0f;
  // Parents always come before their children, so this walk ends at the root.
  for (int g = group; g >= 0; g = Group(g).parent) gain *= DbToGain(Group(g).volumeDb);
  return gain;
}

}  // namespace tr
