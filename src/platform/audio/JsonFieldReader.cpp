/*
 * Reads the fields of one JSON object with type and range checks, and keeps the first failure in
 * an AudioError it shares with its caller. The typed reads go through Find, which notes the key in
 * seen_ and returns null once an error is set, so a loader can make a run of reads and test Ok at
 * the end. RejectUnknownFields compares the object's keys with seen_ and so has to come after all
 * the reads.
 */
#include "platform/audio/JsonFieldReader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace tr {
namespace {

std::string Describe(const nlohmann::json& value) {
  std::string text = value.dump();
  // A dump of 41 characters or more is cut to its first 37 plus "...", 40 in all.
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

std::string FormatNumber(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

}  // namespace

// The object and the error are held by reference and must outlive the reader. An error that is
// already set on entry makes the reader start out failed.
JsonFieldReader::JsonFieldReader(const nlohmann::json& object, std::string file, std::string path, AudioError& error)
    : object_(object), file_(std::move(file)), path_(std::move(path)), error_(error) {
  if (!object_.is_object()) Fail("", "expected an object, found " + Describe(object_));
}

std::string JsonFieldReader::Child(std::string_view key, size_t index) const {
  // Appended piece by piece: GCC 12 at -O3 misreads a chain of operator+ as overlapping copies.
  std::string path = path_;
  if (!path.empty()) path += '.';
  path.append(key);
  // SIZE_MAX stands for "no index", so index 0 still gives "notes[0]".
  if (index != SIZE_MAX) {
    path += '[';
    path += std::to_string(index);
    path += ']';
  }
  return path;
}

// Does not note the key in seen_: a field that is tested here but never read still counts as
// unknown.
bool JsonFieldReader::Has(std::string_view key) const {
  return object_.is_object() && object_.contains(key);
}

void JsonFieldReader::Fail(std::string_view key, const std::string& what) {
  // The first problem is kept, since later ones may merely follow from it.
  if (!Ok()) return;
  const std::string field = key.empty() ? path_ : Child(key);
  error_.message = file_ + ": " + (field.empty() ? "" : field + ": ") + what;
}

const nlohmann::json* JsonFieldReader::Find(std::string_view key) {
  if (!Ok() || !object_.is_object()) return nullptr;
  // Noted before the lookup, so the list holds what was asked for, whether or not the object has
  // it.
  seen_.emplace_back(key);
  const auto it = object_.find(key);
  return it == object_.end() ? nullptr : &*it;
}

void JsonFieldReader::Number(std::string_view key, float& out, float min, float max) {
  const nlohmann::json* v = Find(key);
  if (!v) return;
  if (!v->is_number()) return Fail(key, "expected a number, found " + Describe(*v));
  const auto value = v->get<float>();
  // NaN compares false with both limits and would pass them, hence the separate isfinite test.
  if (!std::isfinite(value) || value < min || value > max)
    return Fail(key, FormatNumber(value) + " is out of range [" + FormatNumber(min) + ", " + FormatNumber(max) + "]");
  out = value;
}

void JsonFieldReader::Integer(std::string_view key, int& out, int min, int max) {
  const nlohmann::json* v = Find(key);
  if (!v) return;
  // The parser stores 2.0 as a floating-point number, so it is refused here although its value is
  // whole.
  if (!v->is_number_integer()) return Fail(key, "expected a whole number, found " + Describe(*v));
  // Read wider than int so that 3000000000 is compared with the limits before the cast could
  // narrow it.
  const auto value = v->get<long long>();
  if (value < min || value > max)
    return Fail(key, std::to_string(value) + " is out of range [" + std::to_string(min) + ", " + std::to_string(max) + "]");
  out = static_cast<int>(value);
}

void JsonFieldReader::Boolean(std::string_view key, bool& out) {
  const nlohmann::json* v = Find(key);
  if (!v) return;
  if (!v->is_boolean()) return Fail(key, "expected true or false, found " + Describe(*v));
  out = v->get<bool>();
}

void JsonFieldReader::Text(std::string_view key, std::string& out) {
  const nlohmann::json* v = Find(key);
  if (!v) return;
  if (!v->is_string()) return Fail(key, "expected a text, found " + Describe(*v));
  out = v->get<std::string>();
}

int JsonFieldReader::Choice(std::string_view key, std::initializer_list<std::string_view> choices, int fallback) {
  std::string text;
  // Asked separately because Text leaves an empty string for an absent key, which would look the
  // same as a present "".
  const bool present = Has(key);
  Text(key, text);
  if (!present || !Ok()) return fallback;
  const auto it = std::find(choices.begin(), choices.end(), text);
  // The position is the result: "b" among "a", "b", "c" gives 1. Reordering a caller's list
  // therefore changes what its numbers mean.
  if (it != choices.end()) return static_cast<int>(it - choices.begin());
  std::string list;
  for (std::string_view c : choices) list += (list.empty() ? "" : ", ") + std::string(c);
  Fail(key, "unknown value '" + text + "' (use one of: " + list + ")");
  return fallback;
}

// A key whose value is JSON null counts as present, so it is reported as the wrong kind even when
// the array is optional.
const nlohmann::json* JsonFieldReader::Array(std::string_view key, bool required) {
  const nlohmann::json* v = Find(key);
  if (!Ok()) return nullptr;
  if (!v) {
    if (required) Fail(key, "missing (expected an array)");
    return nullptr;
  }
  if (!v->is_array()) {
    Fail(key, "expected an array, found " + Describe(*v));
    return nullptr;
  }
  return v;
}

const nlohmann::json* JsonFieldReader::Object(std::string_view key) {
  const nlohmann::json* v = Find(key);
  if (!v || !Ok()) return nullptr;
  if (!v->is_object()) {
    Fail(key, "expected an object, found " + Describe(*v));
    return nullptr;
  }
  return v;
}

void JsonFieldReader::RejectUnknownFields() {
  // After a failed read, Find stops noting keys, so seen_ would be incomplete and the comparison
  // meaningless.
  if (!Ok() || !object_.is_object()) return;
  for (const auto& [key, value] : object_.items()) {
    if (std::find(seen_.begin(), seen_.end(), key) == seen_.end()) {
      Fail(key, "unknown field (misspelt?)");
      return;
    }
  }
}

nlohmann::json ParseJsonText(const std::string& text, const std::string& source, AudioError& error) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {  // syntax errors, and numbers such as 1e999
    error.message = source + ": invalid JSON: " + e.what();
    // A reader built on this value with the same error keeps the parser's message, because Fail
    // does not overwrite it.
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
}

bool ReadTextFile(const std::string& path, std::string& text, AudioError& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error.message = path + ": cannot open file";
    return false;
  }
  std::ostringstream buffer;
  // An empty file inserts nothing and sets the buffer's failbit, yet str() still gives an empty
  // text and the result is true.
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

}  // namespace tr
