#include "platform/data/JsonFile.h"

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <unordered_set>
#include <vector>

namespace tr {

bool ReadWholeFile(const std::string& fsPath, const std::string& displayName, std::size_t maxBytes, std::string& out,
                   DataErrors& errors) {
  std::ifstream in(fsPath, std::ios::binary);
  if (!in) {
    errors.Add({displayName, "", "", "cannot open the file"});
    return false;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) {
    errors.Add({displayName, "", "", "cannot read the file"});
    return false;
  }
  if (static_cast<std::size_t>(size) > maxBytes) {
    errors.Add({displayName, "", "",
                "file is " + std::to_string(size) + " bytes, more than the limit of " + std::to_string(maxBytes)});
    return false;
  }
  out.resize(static_cast<std::size_t>(size));
  in.seekg(0, std::ios::beg);
  in.read(out.data(), static_cast<std::streamsize>(size));  // at most maxBytes, checked above
  if (!in) {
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

// Follows the parse to find a key written twice in one object, which the parser would let the last one
// win silently.
class DuplicateKeys {
 public:
  std::string path;  // of the first key written twice; empty when none
  bool found = false;

  bool operator()(int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    switch (event) {
      case Event::object_start: stack_.push_back({false, 0, {}, {}}); break;
      case Event::array_start: stack_.push_back({true, 0, {}, {}}); break;
      case Event::key: Key(parsed.get_ref<const std::string&>()); break;
      case Event::object_end:
      case Event::array_end:
        if (!stack_.empty()) stack_.pop_back();
        Counted();
        break;
      case Event::value: Counted(); break;
    }
    return true;
  }

 private:
  struct Level {
    bool array;
    std::size_t index;
    std::string key;
    std::unordered_set<std::string> keys;
  };
  void Key(const std::string& key) {
    Level& top = stack_.back();
    top.key = key;
    if (!top.keys.insert(key).second && !found) {
      found = true;
      for (const Level& l : stack_) {
        if (l.array) {
          path += "[" + std::to_string(l.index) + "]";
        } else {
          path += (path.empty() ? "" : ".") + l.key;
        }
      }
    }
  }
  void Counted() {
    if (!stack_.empty() && stack_.back().array) ++stack_.back().index;
  }
  std::vector<Level> stack_;
};

}  // namespace

std::optional<nlohmann::json> ParseJson(const std::string& text, const std::string& displayName, DataErrors& errors) {
  std::size_t where = 0;
  if (!WithinDepth(text, kMaxJsonDepth, where)) {
    errors.Add(
        {displayName, "", "",
         "JSON nested more than " + std::to_string(kMaxJsonDepth) + " levels deep at " + LineColumn(text, where)});
    return std::nullopt;
  }
  try {
    DuplicateKeys duplicates;
    nlohmann::json parsed = nlohmann::json::parse(text, std::ref(duplicates));
    if (duplicates.found) {
      errors.Add({displayName, "", duplicates.path, "written twice in one object; keep one"});
      return std::nullopt;
    }
    return parsed;
  } catch (const nlohmann::json::exception& e) {
    // Syntax errors and numbers too large for a double (1e999) both land here.
    std::string what = e.what();
    // nlohmann's message starts with an id; keep the readable part.
    const std::size_t tag = what.find("] ");
    if (tag != std::string::npos) what = what.substr(tag + 2);
    Locator locator;
    nlohmann::json::sax_parse(text, &locator);
    const std::string at = "(" + LineColumn(text, locator.offset) + ")";
    if (e.id == 406) {
      // A number out of range is a bad value of one field: name it.
      errors.Add({displayName, "", locator.path, "not a finite number " + at + ": " + what});
    } else {
      errors.Add({displayName, "", "",
                  "not valid JSON " + at + (locator.path.empty() ? "" : " in " + locator.path) + ": " + what});
    }
    return std::nullopt;
  }
}

}  // namespace tr
