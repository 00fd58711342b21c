/*
 * Reads typed values out of one JSON object and stops at the first problem. The typed readers look
 * keys up through Find, which notes the key as asked for and returns null both for an absent key
 * and once an error is held. Fail writes into a string owned by the caller, so readers of nested
 * objects that share the string stop together. RejectUnknownFields compares the object with the
 * noted keys and therefore belongs after the last read. The two free functions at the end turn a
 * list of errors into the same single line.
 */
#include "platform/data/JsonFieldReader.h"

#include <algorithm>
#include <cmath>

#include "platform/data/DataError.h"
#include "platform/data/FieldWording.h"
#include "platform/data/JsonFile.h"

namespace tr {

JsonFieldReader::JsonFieldReader(const nlohmann::json& object, std::string file, std::string path, std::string& error)
    : object_(object), file_(std::move(file)), path_(std::move(path)), error_(error) {
  // Only references to the JSON and the error string are kept, so both must outlive the reader.
  if (!object_.is_object()) Fail("", wording::ExpectedObject(object_));
}

std::string JsonFieldReader::Child(std::string_view key, size_t index) const {
  // Appended piece by piece: GCC 12 at -O3 misreads a chain of operator+ as overlapping copies.
  std::string path = path_;
  // The dot separates a parent from its field: path "notes[2]" with key "time" gives
  // "notes[2].time", while an empty path gives just "time".
  if (!path.empty()) path += '.';
  path.append(key);
  if (index != SIZE_MAX) {
    path += '[';
    path += std::to_string(index);
    path += ']';
  }
  return path;
}

// Does not note the key: one that is only tested here still counts as unknown in
// RejectUnknownFields.
bool JsonFieldReader::Has(std::string_view key) const { return object_.is_object() && object_.contains(key); }

void JsonFieldReader::Fail(std::string_view key, const std::string& what) {
  // The first problem wins; later ones are dropped.
  if (!Ok()) return;
  error_ = DataError{file_, "", key.empty() ? path_ : Child(key), what}.ToString();
}

const nlohmann::json* JsonFieldReader::Find(std::string_view key) {
  if (!Ok() || !object_.is_object()) return nullptr;
  // Noted before the lookup, so an optional key that is absent still appears among the known
  // names.
  seen_.emplace_back(key);
  const auto it = object_.find(key);
  return it == object_.end() ? nullptr : &*it;
}

void JsonFieldReader::Number(std::string_view key, float& out, float min, float max) {
  // Going from float to double and back is exact, so an absent key leaves the caller's value as it
  // was.
  double value = static_cast<double>(out);
  Number(key, value, static_cast<double>(min), static_cast<double>(max));
  if (Ok()) out = static_cast<float>(value);
}

void JsonFieldReader::Number(std::string_view key, double& out, double min, double max, bool required) {
  const nlohmann::json* v = Find(key);
  if (!v) {
    // Null from Find can also mean an earlier error, and Ok tells the two apart.
    if (required && Ok())
      Fail(key, wording::Missing("a number from " + wording::Number(min) + " to " + wording::Number(max)));
    return;
  }
  if (!v->is_number()) return Fail(key, wording::ExpectedNumber(*v));
  const double value = v->get<double>();
  // NaN compares false with both limits, so only the isfinite test turns it away.
  if (!std::isfinite(value) || value < min || value > max) return Fail(key, wording::NumberOutOfRange(min, max, *v));
  out = value;
}

void JsonFieldReader::Integer(std::string_view key, int& out, int min, int max) {
  const nlohmann::json* v = Find(key);
  if (!v) return;
  // Read as 64 bits, signed or not: 2^40 + 8 must not pass as 8.
  bool fits = false;
  // nlohmann reports unsigned values as integers too, so this case has to come first. A value such
  // as 3.0 is stored as a float, matches neither case and is refused.
  if (v->is_number_unsigned()) {
    const std::uint64_t u = v->get<std::uint64_t>();
    // Negative limits must not reach the casts, where they would wrap to huge numbers. With min -5
    // and max 10, the value 8 passes on the max test alone; with a negative max nothing unsigned
    // fits.
    fits = max >= 0 && u <= static_cast<std::uint64_t>(max) && (min <= 0 || u >= static_cast<std::uint64_t>(min));
  } else if (v->is_number_integer()) {
    const std::int64_t i = v->get<std::int64_t>();
    fits = i >= min && i <= max;
  }
  if (!fits) return Fail(key, wording::ExpectedWholeNumber(min, max, *v));
  out = v->get<int>();
}

void JsonFieldReader::Unsigned(std::string_view key, std::uint64_t& out) {
  const nlohmann::json* v = Find(key);
  if (!v) return;
  // The parser stores non-negative whole numbers as unsigned, so -1 and 2.0 are both refused here.
  if (!v->is_number_unsigned()) return Fail(key, wording::ExpectedWholeNumberFrom(0, *v));
  out = v->get<std::uint64_t>();
}

void JsonFieldReader::Boolean(std::string_view key, bool& out) {
  const nlohmann::json* v = Find(key);
  if (!v) return;
  if (!v->is_boolean()) return Fail(key, wording::ExpectedBool(*v));
  out = v->get<bool>();
}

void JsonFieldReader::Text(std::string_view key, std::string& out) {
  const nlohmann::json* v = Find(key);
  if (!v) return;
  if (!v->is_string()) return Fail(key, wording::ExpectedText(*v));
  out = v->get<std::string>();
}

void JsonFieldReader::Id(std::string_view key, std::string& out) {
  const nlohmann::json* v = Find(key);
  if (!Ok()) return;
  if (!v) return Fail(key, wording::Missing("a text"));
  if (!v->is_string()) return Fail(key, wording::ExpectedText(*v));
  if (v->get_ref<const std::string&>().empty()) return Fail(key, "is empty; it needs a text");
  out = v->get<std::string>();
}

// The fallback comes back after an error as well as for an absent key, so callers need Ok to tell
// them apart. With choices "a" and "b", the text "b" gives 1.
int JsonFieldReader::Choice(std::string_view key, std::initializer_list<std::string_view> choices, int fallback) {
  const nlohmann::json* v = Find(key);
  if (!v) return fallback;
  std::string list;
  for (std::string_view c : choices) list += (list.empty() ? "" : ", ") + std::string(c);
  if (v->is_string()) {
    const auto it = std::find(choices.begin(), choices.end(), v->get_ref<const std::string&>());
    if (it != choices.end()) return static_cast<int>(it - choices.begin());
  }
  Fail(key, wording::ExpectedOneOf(list, *v));
  return fallback;
}

// The result points into the object given to the constructor and lasts only as long as that JSON
// stays unchanged.
const nlohmann::json* JsonFieldReader::Array(std::string_view key, bool required) {
  const nlohmann::json* v = Find(key);
  if (!Ok()) return nullptr;
  if (!v) {
    if (required) Fail(key, wording::Missing("a list"));
    return nullptr;
  }
  if (!v->is_array()) {
    Fail(key, wording::ExpectedList(*v));
    return nullptr;
  }
  return v;
}

const nlohmann::json* JsonFieldReader::Object(std::string_view key, bool required) {
  const nlohmann::json* v = Find(key);
  if (!Ok()) return nullptr;
  if (!v) {
    if (required) Fail(key, wording::Missing("an object"));
    return nullptr;
  }
  if (!v->is_object()) {
    Fail(key, wording::ExpectedObject(*v));
    return nullptr;
  }
  return v;
}

void JsonFieldReader::RejectUnknownFields() {
  if (!Ok() || !object_.is_object()) return;
  for (const auto& [key, value] : object_.items()) {
    if (std::find(seen_.begin(), seen_.end(), key) != seen_.end()) continue;
    // A key read twice was noted twice; repeats are dropped while the order of asking is kept, so
    // a, b, a is listed as "a, b".
    std::vector<std::string> names;
    for (const std::string& s : seen_) {
      if (std::find(names.begin(), names.end(), s) == names.end()) names.push_back(s);
    }
    std::string known;
    for (const std::string& n : names) known += (known.empty() ? "" : ", ") + n;
    Fail(key, wording::UnknownField(known.empty() ? std::string("none") : known));
    return;
  }
}

nlohmann::json ParseJsonText(const std::string& text, const std::string& source, std::string& error) {
  DataErrors errors;
  std::optional<nlohmann::json> parsed = ParseJson(text, source, errors);
  if (!parsed) {
    // `error` is written only on failure, so a caller that tests it must pass it in empty.
    error = errors.empty() ? source + ": not valid JSON" : errors.all().front().ToString();
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
  return std::move(*parsed);
}

bool ReadTextFile(const std::string& path, std::string& text, std::string& error) {
  DataErrors errors;
  // The text may already have been resized when reading fails part way, so its content means
  // nothing after false.
  if (ReadWholeFile(path, path, kMaxDataFileBytes, text, errors)) return true;
  error = errors.empty() ? path + ": cannot read the file" : errors.all().front().ToString();
  return false;
}

}  // namespace tr
