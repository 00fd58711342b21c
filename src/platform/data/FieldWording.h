// FieldWording: the sentences every loader of JSON data uses for a field of the wrong kind or out of its
// range, so that a mistake reads the same in a scene, a sound, the mixer or the ads configuration.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace tr::wording {

// The value as written, cut short: "\"fast\"", "1.5", "[1,2]".
inline std::string Shown(const nlohmann::json& value) {
  std::string text = value.dump();
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

inline std::string Number(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

inline std::string ExpectedNumber(const nlohmann::json& got) { return "expected a number, got " + Shown(got); }
inline std::string NumberOutOfRange(double min, double max, const nlohmann::json& got) {
  return "expected a number from " + Number(min) + " to " + Number(max) + ", got " + Shown(got);
}
inline std::string ExpectedWholeNumber(std::int64_t min, std::int64_t max, const nlohmann::json& got) {
  return "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ", got " + Shown(got);
}
inline std::string ExpectedWholeNumberFrom(std::uint64_t min, const nlohmann::json& got) {
  return "expected a whole number of " + std::to_string(min) + " or more, got " + Shown(got);
}
inline std::string ExpectedBool(const nlohmann::json& got) { return "expected true or false, got " + Shown(got); }
inline std::string ExpectedText(const nlohmann::json& got) { return "expected a text, got " + Shown(got); }
inline std::string ExpectedObject(const nlohmann::json& got) { return "expected an object, got " + Shown(got); }
inline std::string ExpectedList(const nlohmann::json& got) { return "expected a list, got " + Shown(got); }
inline std::string ExpectedOneOf(const std::string& choices, const nlohmann::json& got) {
  return "expected one of: " + choices + "; got " + Shown(got);
}
inline std::string Missing(const std::string& expected) { return "missing (expected " + expected + ")"; }
inline std::string UnknownField(const std::string& known) { return "unknown field (known: " + known + ")"; }

}  // namespace tr::wording
