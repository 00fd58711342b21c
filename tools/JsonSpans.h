// JsonSpans: where each value of a JSON text lies, as byte offsets, found by JSON pointer — so that a tool
// can change one value of an authored file and leave every other byte as the author wrote it. It reads
// only; it trusts that the text is valid JSON (parse it first) but never reads past its end.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tr {

class JsonSpans {
 public:
  using Pointer = nlohmann::ordered_json::json_pointer;
  static constexpr std::size_t npos = std::string::npos;

  struct Span {
    std::size_t begin = 0;        // first byte of the value
    std::size_t end = 0;          // one past its last byte
    std::size_t keyBegin = npos;  // an object member: the opening quote of its key
    char kind = 0;                // '{', '[' or 's' (any other value)
  };

  // nullopt when the text is not one JSON value or nests deeper than `maxDepth`.
  static std::optional<JsonSpans> Scan(std::string_view text, int maxDepth = 256);

  // nullptr when nothing lies at `at`.
  const Span* Find(const Pointer& at) const;
  // The members of an object or the elements of an array, in text order.
  std::vector<const Span*> ChildrenOf(const Pointer& at) const;

 private:
  struct Node {
    Span span;
    std::vector<std::pair<std::string, std::size_t>> children;  // key (or index) -> node
  };
  int FindNode(const Pointer& at) const;
  bool Value(std::string_view text, std::size_t& i, std::size_t node, int depth, int maxDepth);

  std::vector<Node> nodes_;
};

}  // namespace tr
