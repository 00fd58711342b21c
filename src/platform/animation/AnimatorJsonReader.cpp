/*
 * Checks JSON values against the types a caller expects and keeps the first mismatch as a single
 * message. The keyed readers look up a field with Find, settle its absence by Need, then check its
 * type; numbers pass on to the value readers, which also handle array elements. Failures end in
 * Fail, whose false result travels back through the return values, so a caller can stop at once. A
 * scalar output is written only after its value has passed the checks.
 */
#include "platform/animation/AnimatorJsonReader.h"

#include <cmath>
#include <limits>

namespace tr {

using nlohmann::json;

bool AnimatorJsonReader::Fail(std::string_view path, std::string_view message) {
  // The file name and colon make error_ non-empty even for an empty message, so failed() turns
  // true with the first call.
  if (error_.empty()) {
    error_.append(fileName_).append(": ");
    if (!path.empty()) error_.append(path).append(": ");
    error_.append(message);
  }
  return false;
}

std::string AnimatorJsonReader::Field(std::string_view path, std::string_view key) {
  std::string out(path);
  // At the root the path is empty and no dot is added: "" and "layers" give "layers", while
  // "layers[0]" and "speed" give "layers[0].speed".
  if (!out.empty()) out += '.';
  out.append(key);
  return out;
}

std::string AnimatorJsonReader::Index(std::string_view path, std::size_t index) {
  std::string out(path);
  out.append("[").append(std::to_string(index)).append("]");
  return out;
}

std::string AnimatorJsonReader::MapKey(std::string_view path, std::string_view key) {
  std::string out(path);
  out.append("[\"").append(key).append("\"]");
  return out;
}

bool AnimatorJsonReader::ExpectObject(const json& value, std::string_view path) {
  return value.is_object() || WrongType(value, path, "an object { ... }");
}

bool AnimatorJsonReader::ExpectArray(const json& value, std::string_view path) {
  return value.is_array() || WrongType(value, path, "an array [ ... ]");
}

bool AnimatorJsonReader::OnlyFields(const json& object, std::string_view path,
                                    std::initializer_list<std::string_view> known) {
  // Expects an object: items() also walks arrays, using indices as keys, which would be reported
  // as unknown fields.
  for (const auto& item : object.items()) {
    bool isKnown = false;
    for (std::string_view name : known) isKnown = isKnown || item.key() == name;
    if (isKnown) continue;
    std::string message = "unknown field; expected one of: ";
    bool first = true;
    for (std::string_view name : known) {
      if (!first) message += ", ";
      message.append(name);
      first = false;
    }
    return Fail(Field(path, item.key()), message);
  }
  return true;
}

// The result points into `object`, so it lasts only while that value lives unchanged. A value that
// is not an object counts as having no such key.
const json* AnimatorJsonReader::Find(const json& object, std::string_view key) {
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

bool AnimatorJsonReader::ReadString(const json& object, std::string_view path, std::string_view key, std::string& out,
                                    Need need) {
  const json* value = Find(object, key);
  // An explicit null is present, not absent, so it goes on to the type check and fails even for an
  // optional field.
  if (value == nullptr) return need == Need::Optional || Missing(path, key);
  if (!value->is_string()) return WrongType(*value, Field(path, key), "a text in quotes");
  out = value->get<std::string>();
  return true;
}

bool AnimatorJsonReader::ReadFloat(const json& object, std::string_view path, std::string_view key, float& out,
                                   Need need) {
  const json* value = Find(object, key);
  if (value == nullptr) return need == Need::Optional || Missing(path, key);
  return ReadFloatValue(*value, Field(path, key), out);
}

bool AnimatorJsonReader::ReadInt(const json& object, std::string_view path, std::string_view key, int& out, Need need) {
  const json* value = Find(object, key);
  if (value == nullptr) return need == Need::Optional || Missing(path, key);
  return ReadIntValue(*value, Field(path, key), out);
}

bool AnimatorJsonReader::ReadBool(const json& object, std::string_view path, std::string_view key, bool& out,
                                  Need need) {
  const json* value = Find(object, key);
  if (value == nullptr) return need == Need::Optional || Missing(path, key);
  if (!value->is_boolean()) return WrongType(*value, Field(path, key), "true or false");
  out = value->get<bool>();
  return true;
}

bool AnimatorJsonReader::ReadFloatValue(const json& value, std::string_view path, float& out) {
  if (!value.is_number()) return WrongType(value, path, "a number");
  const double number = value.get<double>();
  // Must come before the cast, since converting a double beyond float's range is undefined.
  if (!std::isfinite(number) || std::abs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
    return Fail(path, "number out of range");
  }
  out = static_cast<float>(number);
  return true;
}

bool AnimatorJsonReader::ReadIntValue(const json& value, std::string_view path, int& out) {
  if (!value.is_number()) return WrongType(value, path, "a whole number");
  const double number = value.get<double>();
  // Judges the value, not its spelling: 3.0 reads as 3, 2.5 fails. Infinity equals its own floor
  // and is caught by the range check below.
  if (number != std::floor(number)) return Fail(path, "expected a whole number, found " + value.dump());
  if (number < static_cast<double>(std::numeric_limits<int>::min()) ||
      number > static_cast<double>(std::numeric_limits<int>::max())) {
    return Fail(path, "whole number out of range");
  }
  out = static_cast<int>(number);
  return true;
}

bool AnimatorJsonReader::ReadVec3Value(const json& value, std::string_view path, glm::vec3& out) {
  if (!value.is_array() || value.size() != 3) return WrongType(value, path, "three numbers [x, y, z]");
  for (std::size_t i = 0; i < 3; ++i) {
    float component = 0.0f;
    if (!ReadFloatValue(value[i], Index(path, i), component)) return false;
    // Components are stored one by one, so a failure at [1] leaves out[0] already replaced.
    out[static_cast<glm::length_t>(i)] = component;
  }
  return true;
}

bool AnimatorJsonReader::Missing(std::string_view path, std::string_view key) {
  return Fail(Field(path, key), "missing; this field is required");
}

bool AnimatorJsonReader::WrongType(const json& value, std::string_view path, std::string_view expected) {
  std::string found = value.dump();
  // Text of 41 characters or more becomes 37 plus the dots, 40 in total, so a large object cannot
  // flood the message.
  if (found.size() > 40) found = found.substr(0, 37) + "...";
  return Fail(path, "expected " + std::string(expected) + ", found " + found);
}

}  // namespace tr
