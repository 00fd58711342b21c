// Field access for the controller parser: type-checked reads that never throw, and messages that name the file
// and the field path as the author wrote it ("runner.anim.json: layers[0].states[2].speed: ...").
// It knows nothing about controllers; the parser decides what each field means.
#pragma once

#include <glm/vec3.hpp>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace tr {

class AnimatorJsonReader {
 public:
  enum class Need { Optional, Required };

  explicit AnimatorJsonReader(std::string_view fileName) : fileName_(fileName) {}

  // Keeps the first error only: later ones are usually knock-on effects of it. Always returns false.
  bool Fail(std::string_view path, std::string_view message);
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }

  static std::string Field(std::string_view path, std::string_view key);   // path.key
  static std::string Index(std::string_view path, std::size_t index);      // path[index]
  static std::string MapKey(std::string_view path, std::string_view key);  // path["key"]

  bool ExpectObject(const nlohmann::json& value, std::string_view path);
  bool ExpectArray(const nlohmann::json& value, std::string_view path);
  // Rejects fields the format does not know, so a misspelt field never silently becomes a default.
  bool OnlyFields(const nlohmann::json& object, std::string_view path, std::initializer_list<std::string_view> known);

  // The member `key` of `object`, or null when absent.
  static const nlohmann::json* Find(const nlohmann::json& object, std::string_view key);

  // Reads object[key] into out. An absent optional field leaves `out` as it is (its default).
  bool ReadString(const nlohmann::json& object, std::string_view path, std::string_view key, std::string& out,
                  Need need);
  bool ReadFloat(const nlohmann::json& object, std::string_view path, std::string_view key, float& out, Need need);
  bool ReadInt(const nlohmann::json& object, std::string_view path, std::string_view key, int& out, Need need);
  bool ReadBool(const nlohmann::json& object, std::string_view path, std::string_view key, bool& out, Need need);

  // Value readers for a field already found; `path` names the value itself.
  bool ReadFloatValue(const nlohmann::json& value, std::string_view path, float& out);
  bool ReadIntValue(const nlohmann::json& value, std::string_view path, int& out);
  bool ReadVec3Value(const nlohmann::json& value, std::string_view path, glm::vec3& out);  // [x, y, z]

 private:
  bool Missing(std::string_view path, std::string_view key);
  bool WrongType(const nlohmann::json& value, std::string_view path, std::string_view expected);

  std::string fileName_;
  std::string error_;
};

}  // namespace tr
