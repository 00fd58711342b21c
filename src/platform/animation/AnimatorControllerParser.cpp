// Reads the controller format (see README.md in this folder) into an AnimatorControllerAsset.
// Stops at the first problem and names it by file and field path; never throws.

#include <algorithm>
#include <fstream>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/animation/AnimatorControllerAsset.h"
#include "platform/animation/AnimatorJsonReader.h"
#include "platform/animation/AnimatorParameterId.h"

namespace tr {

namespace {

using nlohmann::json;
using Need = AnimatorJsonReader::Need;
using Reader = AnimatorJsonReader;

// The error texts in Clip and State spell these two limits out as 0.01 and 100, so a change here
// needs the same change there.
constexpr float kMinClipLength = 0.01f;   // s
constexpr float kMaxStateSpeed = 100.0f;  // times the clip's own pace

// Same convention as scene transforms: roll about Z, then pitch about X, then yaw about Y.
glm::quat RotationFromEulerDegrees(const glm::vec3& degrees) {
  // Degrees arrive as (pitch, yaw, roll) in x, y, z.
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat yaw = glm::angleAxis(r.y, glm::vec3(0.0f, 1.0f, 0.0f));
  const glm::quat pitch = glm::angleAxis(r.x, glm::vec3(1.0f, 0.0f, 0.0f));
  const glm::quat roll = glm::angleAxis(r.z, glm::vec3(0.0f, 0.0f, 1.0f));
  // A quaternion product applies its right-hand factor first, so roll acts before pitch and yaw.
  // With degrees (0, 90, 90), +X rolls to +Y and the yaw leaves it there; the reverse product
  // would turn +X to -Z instead.
  return yaw * pitch * roll;
}

// Puts names into error messages. The text goes in as it is: quotes inside it are not escaped.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  out.append(text).append("\"");
  return out;
}

// Fills the asset in place, top down. Each step returns false once reader_ holds the error, and
// callers pass that false straight up, so nothing after the first problem runs. On failure the
// asset is left half filled and must be dropped, as Parse does. The asset is held by reference and
// must outlive the parser.
class ControllerParser {
 public:
  ControllerParser(std::string_view fileName, AnimatorControllerAsset& asset) : reader_(fileName), asset_(asset) {}

  bool Document(const json& root);
  const std::string& error() const { return reader_.error(); }

 private:
  bool Parameter(const json& item, const std::string& path);
  bool Clip(const json& item, const std::string& path);
  bool Tracks(const json& tracks, const std::string& path, AnimationClip& clip);
  template <typename Key>
  bool Keys(const json& list, const std::string& path, std::vector<Key>& keys);
  bool Event(const json& item, const std::string& path, AnimationEvent& event);
  bool Layer(const json& item, const std::string& path, AnimatorLayer& layer);
  bool State(const json& item, const std::string& path, AnimatorState& state);
  bool Blend(const json& blend, const std::string& path, AnimatorState& state);
  // `from` is the state that owns the transitions, or null for the layer's any-state list, where
  // no single source state is known.
  bool Transitions(const json& object, const std::string& path, std::string_view key, const AnimatorLayer& layer,
                   const AnimatorState* from, std::vector<AnimatorTransition>& out);
  bool Transition(const json& item, const std::string& path, const AnimatorLayer& layer, const AnimatorState* from,
                  AnimatorTransition& transition);
  bool Condition(const json& item, const std::string& path, AnimatorCondition& condition);
  // Resolves object[key] as a parameter name; `index` is -1 when the field is absent and optional.
  bool ParameterField(const json& object, const std::string& path, std::string_view key, Need need, int& index);
  bool ClipField(const json& object, const std::string& path, int& index);
  // Calls each(item, path) for every element of the optional array object[key].
  template <typename Each>
  bool ForEachIn(const json& object, const std::string& path, std::string_view key, Need need, Each each);

  Reader reader_;
  AnimatorControllerAsset& asset_;
};

// Stops at the first element for which each returns false. An array that is present but empty
// succeeds without a call, even when required, so callers that need an element check their own
// list afterwards, as Document does for layers.
template <typename Each>
bool ControllerParser::ForEachIn(const json& object, const std::string& path, std::string_view key, Need need,
                                 Each each) {
  const json* list = Reader::Find(object, key);
  const std::string listPath = Reader::Field(path, key);
  // An absent optional list counts as success with no elements; only a required one records an
  // error.
  if (list == nullptr) return need == Need::Optional || reader_.Fail(listPath, "missing; this field is required");
  if (!reader_.ExpectArray(*list, listPath)) return false;
  for (std::size_t i = 0; i < list->size(); ++i) {
    if (!each((*list)[i], Reader::Index(listPath, i))) return false;
  }
  return true;
}

// Sections are read in dependency order, whatever their order in the document: states and
// conditions look up parameters and clips by name, and those lookups see only what is already in
// asset_.
bool ControllerParser::Document(const json& root) {
  if (!reader_.ExpectObject(root, "")) return false;
  if (!reader_.OnlyFields(root, "", {"parameters", "clips", "layers"})) return false;
  if (!ForEachIn(root, "", "parameters", Need::Optional,
                 [this](const json& item, const std::string& path) { return Parameter(item, path); })) {
    return false;
  }
  if (!ForEachIn(root, "", "clips", Need::Optional,
                 [this](const json& item, const std::string& path) { return Clip(item, path); })) {
    return false;
  }
  if (!ForEachIn(root, "", "layers", Need::Required, [this](const json& item, const std::string& path) {
        AnimatorLayer layer;
        // The layer joins the list only after it has been read, so the size here is its own index:
        // the first is "Layer 0". A "name" field replaces this default.
        layer.name = "Layer " + std::to_string(asset_.layers.size());
        if (!Layer(item, path, layer)) return false;
        asset_.layers.push_back(std::move(layer));
        return true;
      })) {
    return false;
  }
  // ForEachIn accepts an empty array, so the promise of at least one layer is kept here.
  if (asset_.layers.empty()) return reader_.Fail("layers", "needs at least one layer");
  return true;
}

// Checks one declaration completely before adding it, so its position in asset_.parameters is the
// index that conditions, blends and speed parameters will store.
bool ControllerParser::Parameter(const json& item, const std::string& path) {
  if (!reader_.ExpectObject(item, path) || !reader_.OnlyFields(item, path, {"name", "type", "default"})) return false;
  AnimatorParameter parameter;
  std::string type;
  if (!reader_.ReadString(item, path, "name", parameter.name, Need::Required)) return false;
  if (!reader_.ReadString(item, path, "type", type, Need::Required)) return false;
  const std::string namePath = Reader::Field(path, "name");
  if (parameter.name.empty()) return reader_.Fail(namePath, "a parameter needs a name");
  // Names must be unique, because a lookup returns the first match and a second parameter of the
  // same name could never be reached.
  if (asset_.FindParameter(parameter.name) >= 0) {
    return reader_.Fail(namePath, "a parameter named " + Quoted(parameter.name) + " is already declared");
  }
  parameter.hash = HashAnimatorName(parameter.name);
  // The names are known to differ by now, so an equal hash is a real collision between two names.
  // Refusing it keeps each declared parameter's hash unique within the asset.
  for (const AnimatorParameter& other : asset_.parameters) {
    if (other.hash == parameter.hash) {
      return reader_.Fail(
          namePath, Quoted(parameter.name) + " and " + Quoted(other.name) + " hash to the same id; rename one of them");
    }
  }
  const std::string defaultPath = Reader::Field(path, "default");
  // Null when there is no default; the field of the matching type then keeps the 0 or false it has
  // in AnimatorParameter.
  const json* value = Reader::Find(item, "default");
  if (type == "float") {
    parameter.type = AnimatorParameterType::Float;
    if (value != nullptr && !reader_.ReadFloatValue(*value, defaultPath, parameter.defaultFloat)) return false;
  } else if (type == "int") {
    parameter.type = AnimatorParameterType::Int;
    if (value != nullptr && !reader_.ReadIntValue(*value, defaultPath, parameter.defaultInt)) return false;
  } else if (type == "bool") {
    parameter.type = AnimatorParameterType::Bool;
    // ReadBool looks the field up itself and is told it is optional, so this branch needs no null
    // test on value.
    if (!reader_.ReadBool(item, path, "default", parameter.defaultBool, Need::Optional)) return false;
  } else if (type == "trigger") {
    parameter.type = AnimatorParameterType::Trigger;
    // Even an explicit false is refused: the field's presence is the mistake, not its value.
    if (value != nullptr) return reader_.Fail(defaultPath, "a trigger always starts unset; remove the default");
  } else {
    return reader_.Fail(Reader::Field(path, "type"),
                        "unknown type " + Quoted(type) + "; expected float, int, bool or trigger");
  }
  asset_.parameters.push_back(std::move(parameter));
  return true;
}

// Reads a clip, then sorts and numbers its events before storing it. The clip's position in
// asset_.clips is what states and blend points refer to, so clips are only ever appended.
bool ControllerParser::Clip(const json& item, const std::string& path) {
  if (!reader_.ExpectObject(item, path) ||
      !reader_.OnlyFields(item, path, {"name", "length", "loop", "tracks", "events"})) {
    return false;
  }
  AnimationClip clip;
  if (!reader_.ReadString(item, path, "name", clip.name, Need::Required)) return false;
  if (clip.name.empty()) return reader_.Fail(Reader::Field(path, "name"), "a clip needs a name");
  if (asset_.FindClip(clip.name) >= 0) {
    return reader_.Fail(Reader::Field(path, "name"), "a clip named " + Quoted(clip.name) + " is already declared");
  }
  if (!reader_.ReadFloat(item, path, "length", clip.length, Need::Required)) return false;
  // Shorter clips loop hundreds of times a frame; an event on one would fire each time.
  if (!(clip.length >= kMinClipLength))
    return reader_.Fail(Reader::Field(path, "length"), "must be at least 0.01 seconds");
  if (!reader_.ReadBool(item, path, "loop", clip.loop, Need::Optional)) return false;
  // Tracks are an object keyed by bone name rather than an array, so they do not go through
  // ForEachIn.
  if (const json* tracks = Reader::Find(item, "tracks")) {
    if (!Tracks(*tracks, Reader::Field(path, "tracks"), clip)) return false;
  }
  if (!ForEachIn(item, path, "events", Need::Optional, [this, &clip](const json& e, const std::string& ePath) {
        AnimationEvent event;
        if (!Event(e, ePath, event)) return false;
        clip.events.push_back(std::move(event));
        return true;
      })) {
    return false;
  }
  // Firing walks events in time order; events at the same time keep the order they were written in.
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  // Numbering must follow the sort so that indices rise in firing order within a clip. The count
  // runs on across clips: if the first clip has events written at 0.8 and 0.2, the one at 0.2 gets
  // 0 and the one at 0.8 gets 1, and the next clip starts at 2.
  for (AnimationEvent& event : clip.events) event.index = asset_.eventCount++;
  asset_.clips.push_back(std::move(clip));
  return true;
}

// Turns each bone name into an index into the asset's shared bone list. Keys of a json object are
// unique, so a clip holds at most one track per bone. nlohmann's default json keeps keys sorted,
// so bones are visited in name order, not in the order written.
bool ControllerParser::Tracks(const json& tracks, const std::string& path, AnimationClip& clip) {
  if (!reader_.ExpectObject(tracks, path)) return false;
  for (const auto& entry : tracks.items()) {
    const std::string trackPath = Reader::MapKey(path, entry.key());
    if (entry.key().empty()) return reader_.Fail(trackPath, "a track needs a bone name");
    const json& body = entry.value();
    if (!reader_.ExpectObject(body, trackPath) || !reader_.OnlyFields(body, trackPath, {"position", "rotation"})) {
      return false;
    }
    BoneTrack track;
    // A bone already seen in an earlier clip keeps its index; a new one is appended. If one clip
    // animates "arm" and "hip" they become 0 and 1, and a later clip with "hip" and "leg" reuses 1
    // and adds 2.
    track.bone = asset_.FindBone(entry.key());
    if (track.bone < 0) {
      track.bone = static_cast<int>(asset_.boneNames.size());
      asset_.boneNames.push_back(entry.key());
    }
    // Either channel may be left out and its key list then stays empty. A track with neither is
    // still stored, and its bone still counts as one of the asset's.
    if (const json* keys = Reader::Find(body, "position")) {
      if (!Keys(*keys, Reader::Field(trackPath, "position"), track.positionKeys)) return false;
    }
    if (const json* keys = Reader::Find(body, "rotation")) {
      if (!Keys(*keys, Reader::Field(trackPath, "rotation"), track.rotationKeys)) return false;
    }
    clip.tracks.push_back(std::move(track));
  }
  return true;
}

// Reads one channel's keys, for positions and rotations alike. Both are written as three numbers;
// only the conversion at the end differs. Keys need not start at 0 or end at 1, and an empty array
// leaves the channel without keys.
template <typename Key>
bool ControllerParser::Keys(const json& list, const std::string& path, std::vector<Key>& keys) {
  if (!reader_.ExpectArray(list, path)) return false;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const json& item = list[i];
    const std::string keyPath = Reader::Index(path, i);
    if (!reader_.ExpectObject(item, keyPath) || !reader_.OnlyFields(item, keyPath, {"time", "value"})) return false;
    Key key;
    glm::vec3 value{0.0f};
    if (!reader_.ReadFloat(item, keyPath, "time", key.time, Need::Required)) return false;
    const std::string timePath = Reader::Field(keyPath, "time");
    if (key.time < 0.0f || key.time > 1.0f) return reader_.Fail(timePath, "must be a normalised time from 0 to 1");
    // Times must strictly increase, so a repeat fails too: after a key at 0.5, another at 0.5 is
    // refused. Unlike events, keys are never sorted here; a wrong order is an error.
    if (!keys.empty() && !(key.time > keys.back().time)) {
      return reader_.Fail(timePath, "must come after the previous key's time; key times increase");
    }
    // ReadVec3Value takes the value itself rather than its parent object, so a missing field has
    // to be caught before the call.
    const json* valueField = Reader::Find(item, "value");
    if (valueField == nullptr) return reader_.Fail(Reader::Field(keyPath, "value"), "missing; this field is required");
    if (!reader_.ReadVec3Value(*valueField, Reader::Field(keyPath, "value"), value)) return false;
    // Must be resolved at compile time: a rotation key stores a quaternion and the other kind a
    // vector, so each branch is compiled only for the key type it fits.
    if constexpr (std::is_same_v<Key, RotationKey>) {
      key.value = RotationFromEulerDegrees(value);
    } else {
      key.value = value;
    }
    keys.push_back(key);
  }
  return true;
}

// Reads one event; its index is left for Clip, which can assign it only after sorting. Both ends
// of the time range are allowed.
bool ControllerParser::Event(const json& item, const std::string& path, AnimationEvent& event) {
  if (!reader_.ExpectObject(item, path) ||
      !reader_.OnlyFields(item, path, {"time", "function", "int", "float", "string"})) {
    return false;
  }
  if (!reader_.ReadFloat(item, path, "time", event.time, Need::Required)) return false;
  if (event.time < 0.0f || event.time > 1.0f) {
    return reader_.Fail(Reader::Field(path, "time"), "must be a normalised time from 0 to 1");
  }
  if (!reader_.ReadString(item, path, "function", event.function, Need::Required)) return false;
  if (event.function.empty()) return reader_.Fail(Reader::Field(path, "function"), "names the operation to call");
  const json* asInt = Reader::Find(item, "int");
  const json* asFloat = Reader::Find(item, "float");
  const json* asString = Reader::Find(item, "string");
  // Each test adds 0 or 1, so "int" together with "string" gives 2 and fails. A sum of 0 is fine
  // and leaves the argument as the event was constructed with.
  if ((asInt != nullptr) + (asFloat != nullptr) + (asString != nullptr) > 1) {
    return reader_.Fail(path, "an event takes at most one argument: \"int\", \"float\" or \"string\"");
  }
  if (asInt != nullptr) {
    int value = 0;
    if (!reader_.ReadIntValue(*asInt, Reader::Field(path, "int"), value)) return false;
    // The field's name decides the type: each branch assigns from a local of its own type, so the
    // argument never depends on how a number happens to be written.
    event.argument = value;
  } else if (asFloat != nullptr) {
    float value = 0.0f;
    if (!reader_.ReadFloatValue(*asFloat, Reader::Field(path, "float"), value)) return false;
    event.argument = value;
  } else if (asString != nullptr) {
    std::string value;
    // The field is known to be present here, so Required cannot fail for absence.
    if (!reader_.ReadString(item, path, "string", value, Need::Required)) return false;
    event.argument = std::move(value);
  }
  return true;
}

// Goes over the states three times: names, then clips and speeds, then transitions. Each pass
// relies on the one before it, so they cannot be merged without losing references to states
// further down.
bool ControllerParser::Layer(const json& item, const std::string& path, AnimatorLayer& layer) {
  if (!reader_.ExpectObject(item, path) ||
      !reader_.OnlyFields(item, path, {"name", "weight", "defaultState", "states", "anyState"})) {
    return false;
  }
  if (!reader_.ReadString(item, path, "name", layer.name, Need::Optional)) return false;
  if (!reader_.ReadFloat(item, path, "weight", layer.weight, Need::Optional)) return false;
  if (layer.weight < 0.0f || layer.weight > 1.0f) {
    return reader_.Fail(Reader::Field(path, "weight"), "must be from 0 to 1");
  }
  // Names first, so transitions may point at states written further down.
  const std::string statesPath = Reader::Field(path, "states");
  // Adds one entry per array element or fails, so layer.states[i] always matches element i of the
  // document. The later passes pair the two by that index.
  if (!ForEachIn(item, path, "states", Need::Required, [this, &layer](const json& s, const std::string& sPath) {
        AnimatorState state;
        if (!reader_.ExpectObject(s, sPath) || !reader_.ReadString(s, sPath, "name", state.name, Need::Required)) {
          return false;
        }
        if (state.name.empty()) return reader_.Fail(Reader::Field(sPath, "name"), "a state needs a name");
        // Uniqueness is per layer only: two layers may both have an "Idle", since transitions look
        // for their target in their own layer.
        if (layer.FindState(state.name) >= 0) {
          return reader_.Fail(Reader::Field(sPath, "name"),
                              "a state named " + Quoted(state.name) + " is already in this layer");
        }
        layer.states.push_back(std::move(state));
        return true;
      })) {
    return false;
  }
  if (layer.states.empty()) return reader_.Fail(statesPath, "a layer needs at least one state");
  // When the field is absent or an empty string, defaultState keeps its initial 0, the first state
  // written.
  std::string defaultState;
  if (!reader_.ReadString(item, path, "defaultState", defaultState, Need::Optional)) return false;
  if (!defaultState.empty()) {
    layer.defaultState = layer.FindState(defaultState);
    if (layer.defaultState < 0) {
      return reader_.Fail(Reader::Field(path, "defaultState"), "unknown state " + Quoted(defaultState));
    }
  }
  // The dereference relies on the required "states" list having been read above; an absent one has
  // already returned.
  const json& states = *Reader::Find(item, "states");
  for (std::size_t i = 0; i < layer.states.size(); ++i) {
    if (!State(states[i], Reader::Index(statesPath, i), layer.states[i])) return false;
  }
  // Transitions last: their checks need every state's clips.
  for (std::size_t i = 0; i < layer.states.size(); ++i) {
    // The reference, and the pointer passed on as `from`, stay valid because no state is added to
    // the layer after the first pass.
    AnimatorState& state = layer.states[i];
    if (!Transitions(states[i], Reader::Index(statesPath, i), "transitions", layer, &state, state.transitions)) {
      return false;
    }
  }
  // Null tells Transition that these have no single source state.
  return Transitions(item, path, "anyState", layer, nullptr, layer.anyStateTransitions);
}

// Fills in a state whose name is already set. Layer's first pass has checked that the item is an
// object and read its name, so neither is repeated. Transitions are only accepted as a field here
// and are read later.
bool ControllerParser::State(const json& item, const std::string& path, AnimatorState& state) {
  if (!reader_.OnlyFields(item, path, {"name", "clip", "blend", "speed", "speedParameter", "transitions"})) {
    return false;
  }
  const json* blend = Reader::Find(item, "blend");
  const bool hasClip = Reader::Find(item, "clip") != nullptr;
  // Equal means both present or both absent, and either is wrong. hasClip then tells which of the
  // two it was and picks the message.
  if (hasClip == (blend != nullptr)) {
    return reader_.Fail(path, hasClip ? "a state plays a \"clip\" or a \"blend\", not both"
                                      : "a state needs a \"clip\" or a \"blend\" to play");
  }
  if (hasClip) {
    if (!ClipField(item, path, state.clip)) return false;
    // Looping belongs to the clip; the state keeps a copy, which Transition uses to check exit
    // times.
    state.loop = asset_.clips[static_cast<std::size_t>(state.clip)].loop;
  } else if (!Blend(*blend, Reader::Field(path, "blend"), state)) {
    return false;
  }
  if (!reader_.ReadFloat(item, path, "speed", state.speed, Need::Optional)) return false;
  // Written as a negated range so that a NaN, for which both comparisons are false, is refused as
  // well. A speed of 0 is allowed.
  if (!(state.speed >= 0.0f && state.speed <= kMaxStateSpeed)) {
    return reader_.Fail(Reader::Field(path, "speed"), "must be from 0 to 100");
  }
  if (!ParameterField(item, path, "speedParameter", Need::Optional, state.speedParameter)) return false;
  // -1 means no speed parameter was named, so the index must be tested before it is used.
  if (state.speedParameter >= 0 &&
      asset_.parameters[static_cast<std::size_t>(state.speedParameter)].type != AnimatorParameterType::Float) {
    return reader_.Fail(Reader::Field(path, "speedParameter"), "needs a float parameter");
  }
  return true;
}

// Reads a 1D blend. On success the state has a valid float parameter, at least one point, strictly
// rising thresholds and one loop setting shared by its clips. state.clip stays -1, which marks the
// state as a blend.
bool ControllerParser::Blend(const json& blend, const std::string& path, AnimatorState& state) {
  if (!reader_.ExpectObject(blend, path) || !reader_.OnlyFields(blend, path, {"parameter", "clips"})) return false;
  if (!ParameterField(blend, path, "parameter", Need::Required, state.blendParameter)) return false;
  const AnimatorParameter& parameter = asset_.parameters[static_cast<std::size_t>(state.blendParameter)];
  if (parameter.type != AnimatorParameterType::Float) {
    return reader_.Fail(Reader::Field(path, "parameter"), Quoted(parameter.name) + " is " +
                                                              DescribeParameterType(parameter.type) +
                                                              " parameter; a blend needs a float parameter");
  }
  if (!ForEachIn(blend, path, "clips", Need::Required, [this, &state](const json& p, const std::string& pPath) {
        AnimatorBlendPoint point;
        if (!reader_.ExpectObject(p, pPath) || !reader_.OnlyFields(p, pPath, {"clip", "threshold"})) return false;
        if (!ClipField(p, pPath, point.clip)) return false;
        if (!reader_.ReadFloat(p, pPath, "threshold", point.threshold, Need::Required)) return false;
        // The first point has nothing to compare with. After that, equality fails too: thresholds
        // 0, 1.5, 1.5 stop at the third. The same clip may appear again at a higher threshold.
        if (!state.blend.empty() && !(point.threshold > state.blend.back().threshold)) {
          return reader_.Fail(Reader::Field(pPath, "threshold"),
                              "must be above the previous clip's threshold; thresholds increase");
        }
        const AnimationClip& clip = asset_.clips[static_cast<std::size_t>(point.clip)];
        // The first clip sets state.loop and the rest must match it. The empty test matters
        // because until then state.loop holds only its default, which would wrongly refuse a
        // looping first clip.
        if (!state.blend.empty() && clip.loop != state.loop) {
          return reader_.Fail(Reader::Field(pPath, "clip"),
                              Quoted(clip.name) + (clip.loop ? " loops" : " does not loop") +
                                  " but the clips before it " + (clip.loop ? "do not" : "do") +
                                  "; the clips of one blend must agree");
        }
        state.loop = clip.loop;
        state.blend.push_back(point);
        return true;
      })) {
    return false;
  }
  if (state.blend.empty()) return reader_.Fail(Reader::Field(path, "clips"), "a blend needs at least one clip");
  return true;
}

// Appends in the order written, which must be kept: the first transition that holds is the one
// that fires.
bool ControllerParser::Transitions(const json& object, const std::string& path, std::string_view key,
                                   const AnimatorLayer& layer, const AnimatorState* from,
                                   std::vector<AnimatorTransition>& out) {
  return ForEachIn(object, path, key, Need::Optional,
                   [this, &layer, from, &out](const json& item, const std::string& itemPath) {
                     AnimatorTransition transition;
                     if (!Transition(item, itemPath, layer, from, transition)) return false;
                     out.push_back(std::move(transition));
                     return true;
                   });
}

// Needs the layer's states to be named, for the target lookup, and `from` to have been through
// State, for its loop flag. Calling it earlier would report later states as unknown or judge exit
// times by a default.
bool ControllerParser::Transition(const json& item, const std::string& path, const AnimatorLayer& layer,
                                  const AnimatorState* from, AnimatorTransition& transition) {
  if (!reader_.ExpectObject(item, path)) return false;
  // canTransitionToSelf is an accepted field only in the any-state list; on a state's own
  // transition it is reported as an unexpected field.
  if (from == nullptr ? !reader_.OnlyFields(
                            item, path, {"to", "conditions", "exitTime", "duration", "offset", "canTransitionToSelf"})
                      : !reader_.OnlyFields(item, path, {"to", "conditions", "exitTime", "duration", "offset"})) {
    return false;
  }
  std::string target;
  if (!reader_.ReadString(item, path, "to", target, Need::Required)) return false;
  transition.target = layer.FindState(target);
  if (transition.target < 0) {
    return reader_.Fail(Reader::Field(path, "to"),
                        "unknown state " + Quoted(target) + " in layer " + Quoted(layer.name));
  }
  if (!ForEachIn(item, path, "conditions", Need::Optional,
                 [this, &transition](const json& c, const std::string& cPath) {
                   AnimatorCondition condition;
                   if (!Condition(c, cPath, condition)) return false;
                   transition.conditions.push_back(condition);
                   return true;
                 })) {
    return false;
  }
  // Presence is recorded apart from the value because 0 is a valid exit time: "exitTime": 0 and no
  // exitTime both leave 0 in the field, and only this flag tells them apart.
  transition.hasExitTime = Reader::Find(item, "exitTime") != nullptr;
  if (!reader_.ReadFloat(item, path, "exitTime", transition.exitTime, Need::Optional)) return false;
  const std::string exitPath = Reader::Field(path, "exitTime");
  if (transition.exitTime < 0.0f) return reader_.Fail(exitPath, "must be 0 or more");
  // Time in a state that does not loop ends at 1, so an exit time of 1.5 could never be reached;
  // exactly 1 is still allowed. A looping state may ask for 2.5 passes. Any-state transitions skip
  // the check because they have no one source to judge by.
  if (from != nullptr && !from->loop && transition.exitTime > 1.0f) {
    return reader_.Fail(exitPath, Quoted(from->name) + " does not loop, so its time stops at 1");
  }
  if (!transition.hasExitTime && transition.conditions.empty()) {
    return reader_.Fail(path, "would fire on every update; give it conditions or an exitTime");
  }
  if (!reader_.ReadFloat(item, path, "duration", transition.duration, Need::Optional)) return false;
  if (transition.duration < 0.0f) return reader_.Fail(Reader::Field(path, "duration"), "must be 0 seconds or more");
  if (!reader_.ReadFloat(item, path, "offset", transition.offset, Need::Optional)) return false;
  if (transition.offset < 0.0f || transition.offset > 1.0f) {
    return reader_.Fail(Reader::Field(path, "offset"), "must be a normalised time from 0 to 1");
  }
  // For a state's own transition the field was refused above, so this leaves the flag false.
  return reader_.ReadBool(item, path, "canTransitionToSelf", transition.canTransitionToSelf, Need::Optional);
}

// Accepts only combinations of parameter type and mode that can be evaluated, and stores the
// threshold in the field matching the parameter's type.
bool ControllerParser::Condition(const json& item, const std::string& path, AnimatorCondition& condition) {
  if (!reader_.ExpectObject(item, path) || !reader_.OnlyFields(item, path, {"parameter", "mode", "threshold"})) {
    return false;
  }
  if (!ParameterField(item, path, "parameter", Need::Required, condition.parameter)) return false;
  std::string mode;
  if (!reader_.ReadString(item, path, "mode", mode, Need::Required)) return false;
  struct ModeName {
    std::string_view name;
    AnimatorConditionMode mode;
  };
  static constexpr ModeName kModes[] = {
      {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
      {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
      {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual},
  };
  // The match is exact and case-sensitive, so "greater" is an unknown mode. A mode added to the
  // table also needs its place in the type checks and in the message below.
  const auto found =
      std::find_if(std::begin(kModes), std::end(kModes), [&](const ModeName& m) { return m.name == mode; });
  const std::string modePath = Reader::Field(path, "mode");
  if (found == std::end(kModes)) {
    return reader_.Fail(modePath,
                        "unknown mode " + Quoted(mode) + "; expected If, IfNot, Greater, Less, Equals or NotEqual");
  }
  condition.mode = found->mode;
  const AnimatorParameter& parameter = asset_.parameters[static_cast<std::size_t>(condition.parameter)];
  const bool isSwitch =
      parameter.type == AnimatorParameterType::Bool || parameter.type == AnimatorParameterType::Trigger;
  const bool modeIsSwitch =
      condition.mode == AnimatorConditionMode::If || condition.mode == AnimatorConditionMode::IfNot;
  const bool modeIsEquality =
      condition.mode == AnimatorConditionMode::Equals || condition.mode == AnimatorConditionMode::NotEqual;
  // Switches take only switch modes and numbers only the others; floats are further barred from
  // equality. A bool with Greater fails the first test, a float with Equals passes it and fails
  // the second, and an int with Equals passes both.
  if (isSwitch != modeIsSwitch || (parameter.type == AnimatorParameterType::Float && modeIsEquality)) {
    const char* allowed = isSwitch                                         ? "If or IfNot"
                          : parameter.type == AnimatorParameterType::Float ? "Greater or Less"
                                                                           : "Greater, Less, Equals or NotEqual";
    return reader_.Fail(modePath, Quoted(parameter.name) + " is " + DescribeParameterType(parameter.type) +
                                      " parameter; it takes " + allowed);
  }
  const json* threshold = Reader::Find(item, "threshold");
  const std::string thresholdPath = Reader::Field(path, "threshold");
  if (isSwitch) {
    // A threshold on a switch would have no effect, so writing one is treated as a mistake rather
    // than ignored.
    return threshold == nullptr || reader_.Fail(thresholdPath, "If and IfNot take no threshold");
  }
  if (threshold == nullptr) return reader_.Fail(thresholdPath, "missing; " + mode + " compares with a threshold");
  // Int thresholds are read and kept as ints, so equality compares whole numbers exactly; the
  // float threshold then stays 0.
  if (parameter.type == AnimatorParameterType::Int) {
    return reader_.ReadIntValue(*threshold, thresholdPath, condition.intThreshold);
  }
  return reader_.ReadFloatValue(*threshold, thresholdPath, condition.threshold);
}

bool ControllerParser::ParameterField(const json& object, const std::string& path, std::string_view key, Need need,
                                      int& index) {
  std::string name;
  // Set before anything can return, so an absent optional field leaves -1 whatever the caller
  // passed in.
  index = -1;
  if (!reader_.ReadString(object, path, key, name, need)) return false;
  // Tells an absent field from one holding an empty string. The empty string goes on to the lookup
  // and fails there, because Parameter never stores an empty name.
  if (Reader::Find(object, key) == nullptr) return true;
  index = asset_.FindParameter(name);
  return index >= 0 || reader_.Fail(Reader::Field(path, key), "unknown parameter " + Quoted(name));
}

// The field is required wherever this is used, so success always means a valid index and callers
// may use it on asset_.clips without a test.
bool ControllerParser::ClipField(const json& object, const std::string& path, int& index) {
  std::string name;
  if (!reader_.ReadString(object, path, "clip", name, Need::Required)) return false;
  index = asset_.FindClip(name);
  return index >= 0 || reader_.Fail(Reader::Field(path, "clip"), "unknown clip " + Quoted(name));
}

// nlohmann's messages start with "[json.exception.parse_error.101] "; the author needs only the rest.
std::string WithoutExceptionTag(const std::string& what) {
  const std::size_t end = what.find("] ");
  return what.rfind("[json.exception.", 0) == 0 && end != std::string::npos ? what.substr(end + 2) : what;
}

}  // namespace

AnimatorControllerParseResult AnimatorControllerAsset::Parse(const json& document, std::string_view fileName) {
  AnimatorControllerParseResult result;
  // Mutable only while it is being filled; callers receive it as a pointer to const.
  auto asset = std::make_shared<AnimatorControllerAsset>();
  asset->fileName = std::string(fileName);
  ControllerParser parser(fileName, *asset);
  // The parser checks every type before reading it; the catch only keeps a missed case from escaping.
  try {
    if (!parser.Document(document)) {
      // Returns with result.asset still null, so the result tests false and the partly filled
      // asset is released here.
      result.error = parser.error();
      return result;
    }
  } catch (const std::exception& e) {
    // This message has no field path, unlike the reader's own, because an exception does not say
    // where in the document it arose.
    result.error = std::string(fileName) + ": " + WithoutExceptionTag(e.what());
    return result;
  }
  // The only place where the asset is handed over, so a result holds an asset or an error, never
  // both.
  result.asset = std::move(asset);
  return result;
}

AnimatorControllerParseResult AnimatorControllerAsset::ParseText(std::string_view text, std::string_view fileName) {
  json document;
  try {
    // Throws on malformed text, including empty text, and the handler turns that into an error
    // result. Only syntax is judged here; the content is left to Parse.
    document = json::parse(text.begin(), text.end());
  } catch (const json::exception& e) {
    AnimatorControllerParseResult result;
    result.error = std::string(fileName) + ": " + WithoutExceptionTag(e.what());
    return result;
  }
  return Parse(document, fileName);
}

AnimatorControllerParseResult AnimatorControllerAsset::LoadFile(const std::filesystem::path& path) {
  // Only the last part of the path goes into messages and into the asset's fileName, so folders do
  // not show up in errors.
  const std::string fileName = path.filename().string();
  // Binary mode passes the bytes on unchanged, with no newline translation on Windows.
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    AnimatorControllerParseResult result;
    result.error = fileName + ": cannot open the file";
    return result;
  }
  std::ostringstream text;
  // An empty file inserts nothing and leaves the text empty, which ParseText then reports as a
  // syntax error.
  text << file.rdbuf();
  return ParseText(text.str(), fileName);
}

}  // namespace tr
