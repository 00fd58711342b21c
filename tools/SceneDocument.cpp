/*
 * Keeps a scene's text, its parsed value and the spans of its values in step while edits change
 * the text. Set and Append find the target's span, choose a layout from its neighbours and pass
 * the new text to Splice, which scans and parses the result before it replaces all three. Spans
 * are offsets into the current text, so a span found before an edit must not be used after it.
 * WriteIfChanged compares the text with the one first parsed, so edits that cancel out write
 * nothing.
 */
#include "tools/SceneDocument.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

namespace tr {

namespace fs = std::filesystem;

namespace {

constexpr int kDeepestNesting = 256;  // levels of objects and arrays; deeper is no scene

// Whether the first array of plain values in the text spreads over lines.
bool FindsSpreadArray(const OrderedJson& value, const SceneDocument::Pointer& at, const JsonSpans& spans,
                      const std::string& text, std::optional<bool>& found) {
  // A value in found ends the whole search, so the first array of plain values in document order
  // decides.
  if (found) return *found;
  if (value.is_array() && !value.empty()) {
    bool plain = true;
    for (const OrderedJson& v : value) plain = plain && v.is_primitive();
    if (plain) {
      if (const JsonSpans::Span* s = spans.Find(at)) {
        // With no later newline find gives npos, which is never below the end, so the array counts
        // as inline. The same test serves Set and Append.
        found = text.find('\n', s->begin) < s->end;
        return *found;
      }
    }
  }
  if (value.is_array()) {
    for (std::size_t i = 0; i < value.size() && !found; ++i) FindsSpreadArray(value[i], at / i, spans, text, found);
  } else if (value.is_object()) {
    for (auto it = value.begin(); it != value.end() && !found; ++it) {
      FindsSpreadArray(it.value(), at / it.key(), spans, text, found);
    }
  }
  return found.value_or(false);
}

}  // namespace

std::optional<SceneDocument> SceneDocument::Read(const fs::path& file, const std::string& name, std::string& error) {
  // Binary mode keeps line endings as they are, so bytes outside an edit survive the round trip.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = name + ": cannot open the file";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file, name, error);
}

std::optional<SceneDocument> SceneDocument::Parse(std::string text, const fs::path& file, const std::string& name,
                                                  std::string& error) {
  SceneDocument doc;
  doc.file_ = file;
  doc.name_ = name;
  doc.text_ = std::move(text);
  doc.original_ = doc.text_;
  // The span scan checks the nesting before the parser, which would recurse as deep as the file goes.
  doc.spans_ = JsonSpans::Scan(doc.text_, kDeepestNesting);
  // With exceptions off, a parse failure comes back as a discarded value, which the next test
  // catches.
  if (doc.spans_) doc.root_ = OrderedJson::parse(doc.text_, nullptr, false);
  if (!doc.spans_ || doc.root_.is_discarded()) {
    error = name + ": not valid JSON (or nested deeper than " + std::to_string(kDeepestNesting) + " levels)";
    return std::nullopt;
  }
  // The indentation of the first indented line is the file's unit.
  const std::string& s = doc.text_;
  // A first indented line that starts with four spaces gives ' ' and 4; one that starts with a tab
  // gives '\t' and 1. A file without indented lines keeps the defaults from the header.
  for (std::size_t nl = s.find('\n'); nl != std::string::npos; nl = s.find('\n', nl + 1)) {
    std::size_t i = nl + 1;
    if (i < s.size() && (s[i] == ' ' || s[i] == '\t')) {
      doc.indentChar_ = s[i];
      int n = 0;
      for (; i < s.size() && s[i] == doc.indentChar_; ++i) ++n;
      doc.indent_ = n;
      break;
    }
  }
  std::optional<bool> spread;
  doc.spreadArrays_ = FindsSpreadArray(doc.root_, Pointer(), *doc.spans_, s, spread);
  return doc;
}

// Builds the text by recursion because dump(-1) puts no space after commas and colons. Keys and
// plain values still go through dump for their escapes, and the replace handler substitutes
// invalid UTF-8 where the default would throw.
std::string SceneDocument::OneLine(const OrderedJson& value) {
  if (value.is_array()) {
    std::string out = "[";
    for (std::size_t i = 0; i < value.size(); ++i) out += (i ? ", " : "") + OneLine(value[i]);
    return out + "]";
  }
  if (value.is_object()) {
    std::string out = "{";
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
      out += (first ? "" : ", ") + OrderedJson(it.key()).dump(-1, ' ', false, OrderedJson::error_handler_t::replace) +
             ": " + OneLine(it.value());
      first = false;
    }
    return out + "}";
  }
  return value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

// dump indents as if the value stood at column zero, so lineIndent is added after each newline.
// Newlines inside strings are escaped by dump and cannot be hit. The first line gets no indent, as
// the caller places it.
std::string SceneDocument::Spread(const OrderedJson& value, const std::string& lineIndent) const {
  const std::string dumped = value.dump(indent_, indentChar_, false, OrderedJson::error_handler_t::replace);
  std::string out;
  for (char c : dumped) {
    out += c;
    if (c == '\n') out += lineIndent;
  }
  return out;
}

std::string SceneDocument::NewValueText(const OrderedJson& value, const std::string& lineIndent,
                                        bool spreadLikeNeighbour) const {
  if (value.is_primitive()) return OneLine(value);
  // An array or object is spread only when both the file's habit and the neighbour say so.
  return spreadArrays_ && spreadLikeNeighbour ? Spread(value, lineIndent) : OneLine(value);
}

bool SceneDocument::StartsLine(std::size_t at) const {
  for (std::size_t i = at; i-- > 0;) {
    if (text_[i] == '\n') return true;
    if (text_[i] != ' ' && text_[i] != '\t') return false;
  }
  return true;
}

// The search starts one before the position, so the result belongs to the line holding it. In "{\n
// \"a\": 1", position 4 finds the newline at 1 and returns the two spaces at 2 and 3.
std::string SceneDocument::LineIndentAt(std::size_t at) const {
  std::size_t start = text_.rfind('\n', at == 0 ? 0 : at - 1);
  start = start == std::string::npos ? 0 : start + 1;
  std::size_t end = start;
  while (end < text_.size() && (text_[end] == ' ' || text_[end] == '\t')) ++end;
  return text_.substr(start, end - start);
}

// Works on a copy, so a failed edit leaves text, spans and value as they were. A length of 0
// inserts.
bool SceneDocument::Splice(std::size_t at, std::size_t length, const std::string& with, std::string& error) {
  std::string changed = text_;
  changed.replace(at, length, with);
  std::optional<JsonSpans> spans = JsonSpans::Scan(changed, kDeepestNesting);
  OrderedJson parsed = spans ? OrderedJson::parse(changed, nullptr, false) : OrderedJson();
  if (!spans || parsed.is_discarded()) {
    error = name_ + ": an edit would break the file's JSON";  // a fault of this tool, caught before writing
    return false;
  }
  text_ = std::move(changed);
  spans_ = std::move(spans);
  root_ = std::move(parsed);
  return true;
}

bool SceneDocument::Set(const Pointer& object, const std::string& key, const OrderedJson& value, std::string& error) {
  const JsonSpans::Span* target = spans_->Find(object);
  if (!target || target->kind != '{') {
    error = name_ + ": " + object.to_string() + " is no object";
    return false;
  }
  const std::string quoted = OrderedJson(key).dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
  if (const JsonSpans::Span* old = spans_->Find(object / key)) {
    // Numbers compare by value across integer and floating types, so setting 4 over a written 4.0
    // leaves the text alone.
    if (root_.at(object / key) == value) return true;
    const bool spread = text_.find('\n', old->begin) < old->end;
    return Splice(old->begin, old->end - old->begin, NewValueText(value, LineIndentAt(old->begin), spread), error);
  }
  const std::vector<const JsonSpans::Span*> members = spans_->ChildrenOf(object);
  // An empty object has no neighbour to copy, so the member goes inline right after the brace.
  if (members.empty()) return Splice(target->begin + 1, 0, quoted + ": " + OneLine(value), error);
  const JsonSpans::Span& last = *members.back();
  if (StartsLine(last.keyBegin)) {
    // One member per line: the new one gets a line of its own at the same indentation.
    const std::string indent = LineIndentAt(last.keyBegin);
    // Inserting at the end of the last value, before the line break that follows it, leaves the
    // closing brace on its own line.
    return Splice(last.end, 0, ",\n" + indent + quoted + ": " + NewValueText(value, indent, true), error);
  }
  return Splice(last.end, 0, ", " + quoted + ": " + OneLine(value), error);
}

bool SceneDocument::Append(const Pointer& array, const OrderedJson& value, std::string& error) {
  const JsonSpans::Span* target = spans_->Find(array);
  if (!target || target->kind != '[') {
    error = name_ + ": " + array.to_string() + " is no array";
    return false;
  }
  const std::vector<const JsonSpans::Span*> elements = spans_->ChildrenOf(array);
  if (elements.empty()) return Splice(target->begin + 1, 0, OneLine(value), error);
  const JsonSpans::Span& last = *elements.back();
  if (StartsLine(last.begin)) {
    const std::string indent = LineIndentAt(last.begin);
    // The last element's own layout is the model: after [1, 2] on one line, a new array is also
    // written on one line.
    const bool spread = text_.find('\n', last.begin) < last.end;
    return Splice(last.end, 0, ",\n" + indent + NewValueText(value, indent, spread), error);
  }
  return Splice(last.end, 0, ", " + OneLine(value), error);
}

bool SceneDocument::WriteIfChanged(bool& written, std::string& error) const {
  written = false;
  if (!Changed()) return true;
  // A temporary file in the same folder lets the rename replace the target in one step, without
  // copying between file systems.
  const fs::path temporary = fs::path(file_.string() + ".tmp");
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text_;
    // Flushing brings buffered write errors out before the stream is tested. The block then closes
    // the file ahead of the rename, which Windows needs.
    out.flush();
    if (!out) {
      error = name_ + ": cannot write " + temporary.generic_string();
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temporary, file_, ec);
  if (ec) {
    fs::remove(temporary, ec);
    error = name_ + ": cannot replace the file: " + ec.message();
    return false;
  }
  written = true;
  return true;
}

// With 4 decimals, 1.23456 scales to 12345.6, rounds to 12346 and returns 1.2346.
OrderedJson RoundedNumber(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  double r = std::round(value * scale) / scale;
  if (r == 0.0) r = 0.0;  // no "-0"
  // Below 1e15 a whole double is exact and fits the integer, so 3.0 is written as 3. NaN and
  // infinities fail the first test and stay doubles.
  if (std::abs(r) < 1.0e15 && r == std::floor(r)) return static_cast<std::int64_t>(r);
  return r;
}

}  // namespace tr
