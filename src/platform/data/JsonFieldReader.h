// JsonFieldReader: typed, range-checked reading of the fields of one JSON object, for loaders that read
// a file by hand (sounds, the mixer, the ads configuration). It keeps the first problem as one line,
// worded like every other data error: `<file>: field "<path>": <what>` (FieldWording).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace tr {

class JsonFieldReader {
 public:
  // `path` is the object's own field path ("notes[2]"), empty for a file's top object. Problems go to
  // `error`; once it holds one, later reads leave their outputs unchanged.
  JsonFieldReader(const nlohmann::json& object, std::string file, std::string path, std::string& error);

  bool Ok() const { return error_.empty(); }
  const std::string& File() const { return file_; }
  // The path of a nested field, for the reader of a child object: Child("notes", 2) -> "notes[2]".
  std::string Child(std::string_view key, size_t index = SIZE_MAX) const;
  bool Has(std::string_view key) const;

  // Each reader leaves `out` at its default when the key is absent (unless it is required); a present key
  // of the wrong type or out of [min, max] is an error.
  void Number(std::string_view key, float& out, float min, float max);
  void Number(std::string_view key, double& out, double min, double max, bool required = false);
  void Integer(std::string_view key, int& out, int min, int max);
  void Unsigned(std::string_view key, std::uint64_t& out);
  void Boolean(std::string_view key, bool& out);
  void Text(std::string_view key, std::string& out);
  // A text that must be there and not be empty (an id).
  void Id(std::string_view key, std::string& out);
  // A text that must be one of `choices`; returns its index in `choices`, or `fallback` when absent.
  int Choice(std::string_view key, std::initializer_list<std::string_view> choices, int fallback);
  // A nested array or object; null when absent or (with an error) of the wrong kind.
  const nlohmann::json* Array(std::string_view key, bool required);
  const nlohmann::json* Object(std::string_view key, bool required = false);

  // Reports a field this object's reader never asked for: usually a misspelt key.
  void RejectUnknownFields();

  // Records a problem with a field (or, with an empty key, with the object itself).
  void Fail(std::string_view key, const std::string& what);

 private:
  const nlohmann::json* Find(std::string_view key);

  const nlohmann::json& object_;
  std::string file_;
  std::string path_;
  std::string& error_;
  std::vector<std::string> seen_;
};

// Parses JSON text as every data file is parsed (a nesting limit, keys written twice refused); on failure
// sets `error` to one line naming `source` and returns a discarded value.
nlohmann::json ParseJsonText(const std::string& text, const std::string& source, std::string& error);

// Reads a whole file as text (up to the limit of data files); false with "<path>: cannot open the file"
// and the like when it cannot be read.
bool ReadTextFile(const std::string& path, std::string& text, std::string& error);

}  // namespace tr
