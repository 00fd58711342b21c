// An animation controller as authored: parameters, clips, layers of states and the transitions between them.
// Immutable once parsed and shared by every Animator that runs it; holds no playback state.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace tr {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// "a float", "an int", "a bool", "a trigger": for messages.
const char* DescribeParameterType(AnimatorParameterType type);

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0.0f;  // Float parameters
  int defaultInt = 0;         // Int parameters
  bool defaultBool = false;   // Bool parameters (triggers always start unset)
  std::uint32_t hash = 0;     // HashAnimatorName(name)
};

enum class AnimatorConditionMode {
  If,        // bool or trigger is set
  IfNot,     // bool or trigger is not set
  Greater,   // float or int is above threshold
  Less,      // float or int is below threshold
  Equals,    // int equals threshold
  NotEqual,  // int differs from threshold
};

struct AnimatorCondition {
  int parameter = 0;  // index into AnimatorControllerAsset::parameters
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0.0f;  // Greater / Less on a Float parameter
  int intThreshold = 0;    // Greater / Less / Equals / NotEqual on an Int parameter
};

struct AnimatorTransition {
  int target = 0;                             // state index in the same layer
  std::vector<AnimatorCondition> conditions;  // all must hold; triggers among them are consumed on firing
  bool hasExitTime = false;                   // also wait until the current state has played exitTime
  float exitTime = 0.0f;                      // normalised time of the current state, loops counted (2.5 = 2.5 passes)
  float duration = 0.0f;                      // cross-fade, seconds; 0 switches at once
  float offset = 0.0f;                        // normalised time the target state starts at
  bool canTransitionToSelf = false;           // any-state only: may restart the state already playing
};

struct AnimatorBlendPoint {
  int clip = 0;            // index into AnimatorControllerAsset::clips
  float threshold = 0.0f;  // blend parameter value at which this clip plays alone; strictly increasing
};

struct AnimatorState {
  std::string name;
  int clip = -1;                                // the single clip, or -1 for a blend
  int blendParameter = -1;                      // float parameter driving the blend
  std::vector<AnimatorBlendPoint> blend;        // 1D blend, clips ordered by threshold
  bool loop = false;                            // from its clips (a blend's clips agree)
  float speed = 1.0f;                           // playback speed multiplier, >= 0
  int speedParameter = -1;                      // float parameter multiplying speed, or -1
  std::vector<AnimatorTransition> transitions;  // checked in order; the first that holds fires
};

struct AnimatorLayer {
  std::string name;
  float weight = 1.0f;  // how much this layer overrides the layers below, 0..1 (layer 0 always counts fully)
  int defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyStateTransitions;  // checked before the current state's own

  int FindState(std::string_view stateName) const;  // -1 when absent
};

struct AnimatorControllerParseResult;

struct AnimatorControllerAsset {
  std::string fileName;  // as given to Parse, for messages
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimationClip> clips;
  std::vector<AnimatorLayer> layers;   // at least one
  std::vector<std::string> boneNames;  // every bone some clip animates
  int eventCount = 0;                  // AnimationEvent::index runs over 0..eventCount-1

  int FindParameter(std::string_view name) const;                      // -1 when absent
  int FindParameter(std::uint32_t hash, std::string_view name) const;  // same, with the hash precomputed
  int FindClip(std::string_view name) const;
  int FindBone(std::string_view name) const;

  // Builds an asset from a document, or explains the first problem as "<file>: <field path>: <what is wrong>".
  static AnimatorControllerParseResult Parse(const nlohmann::json& document, std::string_view fileName);
  // Same from JSON text; syntax errors carry their line and column.
  static AnimatorControllerParseResult ParseText(std::string_view text, std::string_view fileName);
  // Same from a file; messages name the file by its file name.
  static AnimatorControllerParseResult LoadFile(const std::filesystem::path& path);
};

struct AnimatorControllerParseResult {
  std::shared_ptr<const AnimatorControllerAsset> asset;  // null on error
  std::string error;                                     // empty on success

  explicit operator bool() const { return asset != nullptr; }
};

}  // namespace tr
