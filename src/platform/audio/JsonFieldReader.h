// Typed, range-checked reading of one JSON object for the audio asset loaders.
// Keeps the first error with the file and the field's path; it does not know any asset's layout.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioError.h"

namespace tr {

class JsonFieldReader {
 public:
  /// Messages read "<file>: <path>.<key>: <what>", e.g. "audio/win.sfx.json: notes[2].wave: ...";
  /// `path` is empty for a file's top object. Errors go to `error`; once one is set, later reads leave
  /// their outputs unchanged.
  JsonFieldReader(const nlohmann::json& object, std::string file, std::string path, AudioError& error);

  bool Ok() const { return error_.message.empty(); }
  const std::string& File() const { return file_; }
  /// The path of a nested field, for the reader of a child object: Child("notes", 2) -> "notes[2]".
  std::string Child(std::string_view key, size_t index = SIZE_MAX) const;
  bool Has(std::string_view key) const;

  /// Each reader leaves `out` at its default when the key is absent; a present key of the wrong type or
  /// out of [min, max] is an error.
  void Number(std::string_view key, float& out, float min, float max);
  void Integer(std::string_view key, int& out, int min, int max);
  void Boolean(std::string_view key, bool& out);
  void Text(std::string_view key, std::string& out);
  /// A text that must be one of `choices`; returns its index in `choices`, or `fallback` when absent.
  int Choice(std::string_view key, std::initializer_list<std::string_view> choices, int fallback);
  /// A nested array or object; null when absent or (with an error) of the wrong kind.
  const nlohmann::json* Array(std::string_view key, bool required);
  const nlohmann::json* Object(std::string_view key);

  /// Reports a field this object's reader never asked for: usually a misspelt key.
  void RejectUnknownFields();

  /// Records a problem with a field (or, with an empty key, with the object itself).
  void Fail(std::string_view key, const std::string& what);

 private:
  const nlohmann::json* Find(std::string_view key);

  const nlohmann::json& object_;
  std::string file_;
  std::string path_;
  AudioError& error_;
  std::vector<std::string> seen_;
};

/// Parses JSON text; on a syntax error sets `error` to "<source>: <parser message>" and returns a
/// discarded value.
nlohmann::json ParseJsonText(const std::string& text, const std::string& source, AudioError& error);

/// Reads a whole file as text; false with "<path>: cannot open file" when it cannot be read.
bool ReadTextFile(const std::string& path, std::string& text, AudioError& error);

}  // namespace tr
