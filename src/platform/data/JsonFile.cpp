#include "platform/data/JsonFile.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace tr {

bool ReadWholeFile(const std::string& fsPath, const std::string& displayName, std::size_t maxBytes,
                   std::string& out, DataErrors& errors) {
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
  in.read(out.data(), size);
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

}  // namespace

std::optional<nlohmann::json> ParseJson(const std::string& text, const std::string& displayName,
                                        DataErrors& errors) {
  std::size_t where = 0;
  if (!WithinDepth(text, kMaxJsonDepth, where)) {
    errors.Add({displayName, "", "",
                "JSON nested more than " + std::to_string(kMaxJsonDepth) + " levels deep at " + LineColumn(text, where)});
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    std::string what = e.what();
    // nlohmann's message starts with an id; keep the readable part.
    const std::size_t colon = what.find("parse error");
    if (colon != std::string::npos) what = what.substr(colon);
    errors.Add({displayName, "", "", "not valid JSON (" + LineColumn(text, e.byte > 0 ? e.byte - 1 : 0) + "): " + what});
    return std::nullopt;
  }
}

}  // namespace tr
