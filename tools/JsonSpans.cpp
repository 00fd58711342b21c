/*
 * Walks a JSON text once and records where the bytes of each value begin and end, so that lookups
 * work on a tree of offsets instead of the text. Scan makes the root node and calls Value, which
 * recurses into objects and arrays and appends their nodes to one flat vector. FindNode follows a
 * pointer's tokens through the child lists; Find and ChildrenOf hand out pointers into that
 * vector, valid only while the JsonSpans that owns it lives.
 */
#include "tools/JsonSpans.h"

namespace tr {

namespace {

void SkipSpace(std::string_view t, std::size_t& i) {
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\n' || t[i] == '\r')) ++i;
}

// Past the closing quote of the string that opens at i.
bool SkipString(std::string_view t, std::size_t& i) {
  if (i >= t.size() || t[i] != '"') return false;
  for (++i; i < t.size(); ++i) {
    // The byte after a backslash is passed over unread, so an escaped quote does not end the
    // string.
    if (t[i] == '\\') {
      ++i;
    } else if (t[i] == '"') {
      ++i;
      return true;
    }
  }
  return false;
}

}  // namespace

std::optional<JsonSpans> JsonSpans::Scan(std::string_view text, int maxDepth) {
  JsonSpans spans;
  // Node 0 is the root and must exist first, because Value fills in a node that its caller has
  // made.
  spans.nodes_.push_back({});
  std::size_t i = 0;
  SkipSpace(text, i);
  if (!spans.Value(text, i, 0, 0, maxDepth)) return std::nullopt;
  SkipSpace(text, i);
  if (i != text.size()) return std::nullopt;
  return spans;
}

bool JsonSpans::Value(std::string_view t, std::size_t& i, std::size_t node, int depth, int maxDepth) {
  if (i >= t.size() || depth > maxDepth) return false;
  nodes_[node].span.begin = i;
  const char open = t[i];
  if (open == '{' || open == '[') {
    nodes_[node].span.kind = open;
    const char close = open == '{' ? '}' : ']';
    ++i;
    SkipSpace(t, i);
    std::size_t index = 0;
    while (i < t.size() && t[i] != close) {
      // An array element keeps its index as key; for an object member the decoded key replaces it
      // below.
      std::string key = std::to_string(index++);
      std::size_t keyBegin = npos;
      if (open == '{') {
        keyBegin = i;
        if (!SkipString(t, i)) return false;
        // The key as a parser reads it (escapes decoded).
        const auto parsed = nlohmann::json::parse(t.substr(keyBegin, i - keyBegin), nullptr, false);
        if (!parsed.is_string()) return false;
        key = parsed.get<std::string>();
        SkipSpace(t, i);
        if (i >= t.size() || t[i] != ':') return false;
        ++i;
        SkipSpace(t, i);
      }
      // The child is held by index, not by reference: the recursive call grows nodes_, which may
      // move its elements.
      const std::size_t child = nodes_.size();
      nodes_.push_back({});
      nodes_[child].span.keyBegin = keyBegin;
      nodes_[node].children.emplace_back(std::move(key), child);
      if (!Value(t, i, child, depth + 1, maxDepth)) return false;
      SkipSpace(t, i);
      if (i < t.size() && t[i] == ',') {
        ++i;
        SkipSpace(t, i);
      }
    }
    if (i >= t.size()) return false;
    ++i;
  } else if (open == '"') {
    nodes_[node].span.kind = 's';
    if (!SkipString(t, i)) return false;
  } else {
    nodes_[node].span.kind = 's';
    while (i < t.size() && t[i] != ',' && t[i] != '}' && t[i] != ']' && t[i] != ' ' && t[i] != '\t' && t[i] != '\n' &&
           t[i] != '\r') {
      ++i;
    }
  }
  nodes_[node].span.end = i;
  return true;
}

// Tokens are gathered from last to first, so the walk takes them in reverse. An array index is
// compared as decimal text: in {"a":[10,20]}, /a/1 leads to the span 9 to 11, end exclusive. The
// empty pointer gives the root.
int JsonSpans::FindNode(const Pointer& at) const {
  std::vector<std::string> tokens;
  for (Pointer p = at; !p.empty(); p = p.parent_pointer()) tokens.push_back(p.back());
  std::size_t node = 0;
  for (auto token = tokens.rbegin(); token != tokens.rend(); ++token) {
    bool found = false;
    // The last of equal keys wins, as it does for the parser.
    for (auto c = nodes_[node].children.rbegin(); c != nodes_[node].children.rend(); ++c) {
      if (c->first == *token) {
        node = c->second;
        found = true;
        break;
      }
    }
    if (!found) return -1;
  }
  return static_cast<int>(node);
}

const JsonSpans::Span* JsonSpans::Find(const Pointer& at) const {
  const int node = FindNode(at);
  return node < 0 ? nullptr : &nodes_[static_cast<std::size_t>(node)].span;
}

std::vector<const JsonSpans::Span*> JsonSpans::ChildrenOf(const Pointer& at) const {
  std::vector<const Span*> out;
  const int node = FindNode(at);
  if (node < 0) return out;
  for (const auto& c : nodes_[static_cast<std::size_t>(node)].children) out.push_back(&nodes_[c.second].span);
  return out;
}

}  // namespace tr
