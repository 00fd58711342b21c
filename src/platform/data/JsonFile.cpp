#include "platform/data/JsonFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

namespace tr {

bool ReadWholeFile(const std::string& fsPath, const std::string& displayName, std::size_t maxBytes, std::string& out,
                   DataErrors& errors) {
  // Plain system calls: a stream and its locale cost more than reading a small data file.
  const int fd = ::open(fsPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    errors.Add({displayName, "", "", "cannot open the file"});
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || info.st_size < 0) {
    ::close(fd);
    errors.Add({displayName, "", "", "cannot read the file"});
    return false;
  }
  const auto size = static_cast<std::uintmax_t>(info.st_size);
  if (size > maxBytes) {
    ::close(fd);
    errors.Add({displayName, "", "",
                "file is " + std::to_string(size) + " bytes, more than the limit of " + std::to_string(maxBytes)});
    return false;
  }
  out.resize(static_cast<std::size_t>(size));
  std::size_t done = 0;
  bool ok = true;
  while (ok && done < out.size()) {
    const ssize_t got = ::read(fd, out.data() + done, out.size() - done);
    if (got < 0 && errno == EINTR) continue;
    ok = got > 0;  // a file that shrank while read is a read error, as before
    if (ok) done += static_cast<std::size_t>(got);
  }
  ::close(fd);
  if (!ok) {
    errors.Add({displayName, "", "", "cannot read the file"});
    return false;
  }
  return true;
}

namespace {

// Depth of [ and { outside strings, stopping early once over the limit.
bool WithinDepth(const std::string& text, int limit, std::size_t& where) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) {
        where = i;
        return false;
      }
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

std::string LineColumn(const std::string& text, std::size_t offset) {
  std::size_t line = 1, col = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

// Walks the text again after a failed parse to say where it failed: the JSON path of the value being read
// ("objects[2].position[1]") and the byte offset. Only runs on the error path.
class Locator {
 public:
  std::string path;
  std::size_t offset = 0;

  bool null() { return Value(); }
  bool boolean(bool) { return Value(); }
  bool number_integer(nlohmann::json::number_integer_t) { return Value(); }
  bool number_unsigned(nlohmann::json::number_unsigned_t) { return Value(); }
  bool number_float(nlohmann::json::number_float_t, const std::string&) { return Value(); }
  bool string(std::string&) { return Value(); }
  bool binary(nlohmann::json::binary_t&) { return Value(); }
  bool start_object(std::size_t) {
    stack_.push_back({false, 0, {}});
    return true;
  }
  bool key(std::string& k) {
    stack_.back().key = k;
    return true;
  }
  bool end_object() { return Leave(); }
  bool start_array(std::size_t) {
    stack_.push_back({true, 0, {}});
    return true;
  }
  bool end_array() { return Leave(); }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception&) {
    offset = position > 0 ? position - 1 : 0;
    path = Path();
    return false;
  }

 private:
  struct Level {
    bool array;
    std::size_t index;
    std::string key;
  };
  // The path of the value about to be read.
  std::string Path() const {
    std::string out;
    for (const Level& l : stack_) {
      if (l.array) {
        out += "[" + std::to_string(l.index) + "]";
      } else if (!l.key.empty()) {
        out += (out.empty() ? "" : ".") + l.key;
      }
    }
    return out;
  }
  bool Value() {
    if (!stack_.empty() && stack_.back().array) ++stack_.back().index;
    return true;
  }
  bool Leave() {
    stack_.pop_back();
    return Value();
  }
  std::vector<Level> stack_;
};

}  // namespace

namespace {

// Builds the document straight from the parser's events (no per-value callback) and notes the first key
// written twice in one object, which the parser would let the last one win silently. Parse errors are kept,
// not thrown: a bad file is an answer, not an exception.
class DocumentBuilder {
 public:
  using Json = nlohmann::json;

  explicit DocumentBuilder(Json& root) : root_(root) {}

  std::string duplicatePath;  // of the first key written twice; empty when none
  bool duplicate = false;
  int errorId = 0;  // nlohmann's id of a parse error; 0 when none
  std::string errorWhat;

  bool null() { return Put(nullptr); }
  bool boolean(bool value) { return Put(value); }
  bool number_integer(Json::number_integer_t value) { return Put(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return Put(value); }
  bool number_float(Json::number_float_t value, const std::string&) { return Put(value); }
  bool string(std::string& value) { return Put(std::move(value)); }
  bool binary(Json::binary_t& value) { return Put(std::move(value)); }
  bool start_object(std::size_t) {
    if (TooDeep()) return false;
    Json& place = Place();
    place = Json::value_t::object;
    stack_.push_back({&place, false, nullptr});
    return true;
  }
  bool key(std::string& key) {
    Level& top = stack_.back();
    auto [it, inserted] = top.value->get_ref<Json::object_t&>().try_emplace(std::move(key));
    top.key = &it->first;
    pending_ = &it->second;
    if (!inserted && !duplicate) {
      duplicate = true;
      duplicatePath = Path();
    }
    return true;
  }
  bool end_object() { return Leave(); }
  bool start_array(std::size_t) {
    if (TooDeep()) return false;
    Json& place = Place();
    place = Json::value_t::array;
    stack_.push_back({&place, true, nullptr});
    return true;
  }
  bool end_array() { return Leave(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    errorId = e.id;
    errorWhat = e.what();
    return false;
  }

 private:
  struct Level {
    Json* value;
    bool array;
    const std::string* key;  // of the value being read, in an object
  };
  // Stops the parse at the bracket that opens one level more than the limit.
  bool TooDeep() const { return stack_.size() >= static_cast<std::size_t>(kMaxJsonDepth); }
  // Where the next value goes: the root, a new last element of an array, or the key just read.
  Json& Place() {
    if (stack_.empty()) return root_;
    if (stack_.back().array) return stack_.back().value->get_ref<Json::array_t&>().emplace_back();
    return *pending_;
  }
  template <class V>
  bool Put(V&& value) {
    Place() = Json(std::forward<V>(value));
    return true;
  }
  bool Leave() {
    stack_.pop_back();
    return true;
  }
  // "objects[2].components[0].speed": every level's array index or key, down to the key just read.
  std::string Path() const {
    std::string out;
    for (const Level& l : stack_) {
      if (l.array) {
        out += "[" + std::to_string(l.value->get_ref<const Json::array_t&>().size() - 1) + "]";
      } else {
        out += (out.empty() ? "" : ".") + *l.key;
      }
    }
    return out;
  }

  Json& root_;
  Json* pending_ = nullptr;
  std::vector<Level> stack_;
};

void ReportParseError(const std::string& text, const std::string& displayName, int id, std::string what,
                      DataErrors& errors) {
  // Syntax errors and numbers too large for a double (1e999) both land here.
  // nlohmann's message starts with an id; keep the readable part.
  const std::size_t tag = what.find("] ");
  if (tag != std::string::npos) what = what.substr(tag + 2);
  Locator locator;
  nlohmann::json::sax_parse(text, &locator);
  const std::string at = "(" + LineColumn(text, locator.offset) + ")";
  if (id == 406) {
    // A number out of range is a bad value of one field: name it.
    errors.Add({displayName, "", locator.path, "not a finite number " + at + ": " + what});
  } else {
    errors.Add({displayName, "", "",
                "not valid JSON " + at + (locator.path.empty() ? "" : " in " + locator.path) + ": " + what});
  }
}

// The nesting limit is reported before any syntax error, wherever in the file either is.
bool ReportedTooDeep(const std::string& text, const std::string& displayName, DataErrors& errors) {
  std::size_t where = 0;
  if (WithinDepth(text, kMaxJsonDepth, where)) return false;
  errors.Add({displayName, "", "",
              "JSON nested more than " + std::to_string(kMaxJsonDepth) + " levels deep at " + LineColumn(text, where)});
  return true;
}

}  // namespace

std::optional<nlohmann::json> ParseJson(const std::string& text, const std::string& displayName, DataErrors& errors) {
  try {
    // The builder stops at the nesting limit itself, so a file that parses needs no pass of its own for it.
    nlohmann::json parsed;
    DocumentBuilder builder(parsed);
    if (!nlohmann::json::sax_parse(text, &builder)) {
      if (!ReportedTooDeep(text, displayName, errors)) {
        ReportParseError(text, displayName, builder.errorId, builder.errorWhat, errors);
      }
      return std::nullopt;
    }
    if (builder.duplicate) {
      errors.Add({displayName, "", builder.duplicatePath, "written twice in one object; keep one"});
      return std::nullopt;
    }
    return parsed;
  } catch (const nlohmann::json::exception& e) {
    if (!ReportedTooDeep(text, displayName, errors)) ReportParseError(text, displayName, e.id, e.what(), errors);
    return std::nullopt;
  }
}

}  // namespace tr
