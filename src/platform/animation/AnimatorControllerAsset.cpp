/*
 * Finds parts of a parsed asset by name. The finders are linear scans returning the first match's
 * index, or -1 if none. Such an index is what states, conditions and blend points store, so these
 * lists must keep their order once it is handed out.
 */
#include "platform/animation/AnimatorControllerAsset.h"

#include <algorithm>

namespace tr {

namespace {

template <typename Item, typename NameOf>
int IndexOf(const std::vector<Item>& items, std::string_view name, NameOf nameOf) {
  const auto it = std::find_if(items.begin(), items.end(), [&](const Item& item) { return nameOf(item) == name; });
  return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

}  // namespace

const char* DescribeParameterType(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float: return "a float";
    case AnimatorParameterType::Int: return "an int";
    case AnimatorParameterType::Bool: return "a bool";
    case AnimatorParameterType::Trigger: return "a trigger";
  }
  // Reached only by a value outside the enumerators; without a default label the compiler can
  // still warn about an unhandled one.
  return "an unknown";
}

int AnimatorLayer::FindState(std::string_view stateName) const {
  return IndexOf(states, stateName, [](const AnimatorState& s) -> const std::string& { return s.name; });
}

int AnimatorControllerAsset::FindParameter(std::string_view name) const {
  return IndexOf(parameters, name, [](const AnimatorParameter& p) -> const std::string& { return p.name; });
}

// Comparing the integer first skips nearly all string compares. The name still decides, so an
// undeclared name sharing a declared one's hash gives -1.
int AnimatorControllerAsset::FindParameter(std::uint32_t hash, std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].hash == hash && parameters[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorControllerAsset::FindClip(std::string_view name) const {
  return IndexOf(clips, name, [](const AnimationClip& c) -> const std::string& { return c.name; });
}

int AnimatorControllerAsset::FindBone(std::string_view name) const {
  return IndexOf(boneNames, name, [](const std::string& b) -> const std::string& { return b; });
}

}  // namespace tr
