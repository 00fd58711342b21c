// SceneDocument: a scene file's text and parsed value, changed by edits that splice the text, so every byte
// an edit does not touch stays as the author wrote it. Writing replaces the file only when it changed.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "tools/JsonSpans.h"

namespace tr {

using OrderedJson = nlohmann::ordered_json;

// New text follows the file's own style: its indentation unit, members and elements on lines of their own
// or inline like their neighbours, and arrays of numbers on one line or spread over lines as the file has
// them.
class SceneDocument {
 public:
  using Pointer = OrderedJson::json_pointer;

  // Reads and parses `file`; nullopt with `error` (naming `name`) when it cannot.
  static std::optional<SceneDocument> Read(const std::filesystem::path& file, const std::string& name,
                                           std::string& error);
  // The same from text in memory; WriteIfChanged then writes to `file`.
  static std::optional<SceneDocument> Parse(std::string text, const std::filesystem::path& file,
                                            const std::string& name, std::string& error);

  const OrderedJson& root() const { return root_; }
  const std::string& text() const { return text_; }
  bool Changed() const { return text_ != original_; }

  // Sets member `key` of the object at `object` (replacing its value, or adding it after the last member).
  // A value equal to the one there changes nothing. False with `error` when `object` is no object.
  bool Set(const Pointer& object, const std::string& key, const OrderedJson& value, std::string& error);
  // Appends `value` to the array at `array`. False with `error` when it is no array.
  bool Append(const Pointer& array, const OrderedJson& value, std::string& error);

  // Replaces the file (through a temporary file beside it) when the text changed; false with `error`.
  bool WriteIfChanged(bool& written, std::string& error) const;

  // A value on one line, with a space after each comma and colon: [4, 0, 2], {"id": "a"}.
  static std::string OneLine(const OrderedJson& value);

 private:
  bool Splice(std::size_t at, std::size_t length, const std::string& with, std::string& error);
  std::string Spread(const OrderedJson& value, const std::string& lineIndent) const;
  std::string NewValueText(const OrderedJson& value, const std::string& lineIndent, bool spreadLikeNeighbour) const;
  std::string LineIndentAt(std::size_t at) const;
  bool StartsLine(std::size_t at) const;

  std::filesystem::path file_;
  std::string name_;
  std::string text_;
  std::string original_;
  OrderedJson root_;
  std::optional<JsonSpans> spans_;
  int indent_ = 2;  // the file's indentation unit
  char indentChar_ = ' ';
  bool spreadArrays_ = false;  // the file writes arrays of numbers one element per line
};

// A number as the level files write it: rounded to `decimals`, whole values as integers, never "-0".
OrderedJson RoundedNumber(double value, int decimals = 4);

}  // namespace tr
