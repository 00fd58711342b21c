/*
 * Reads and writes recordings, a text format with one JSON object on each line: a header, then
 * input events and frame lengths, then an optional end line. The Format functions each build one
 * line without its line break. ParseReplay takes lines from a stream, checks them through
 * LineReader and keeps the order rules between lines; ReadReplayFile puts file checks in front of
 * it. A fault stops the reading with one message that names the place, and no partial recording is
 * returned. A field added to a writer needs its counterpart in the matching reader.
 */
#include "app/ReplayFile.h"

#include <cstdint>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

namespace tr {

namespace {

// Lines are read into std::map objects: an ordered_json object finds each key by a linear search, which makes
// a header of n saved values cost n * n.
using Json = nlohmann::json;
// Lines are written with their fields in a fixed order, for people who read them.
using OrderedJson = nlohmann::ordered_json;

// A value as it may appear in a message: never invalid UTF-8, and cut short when long.
std::string Shortened(const Json& v) {
  constexpr std::size_t kLongest = 80;
  std::string text = v.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
  return text;
}

// Reads the fields of one line; the first problem is kept as a message naming the file, line and field.
class LineReader {
 public:
  // Keeps a reference to the object, so the parsed line must outlive the reader; the place text is
  // copied.
  LineReader(const Json& object, const std::string& where) : object_(object), where_(where) {}

  bool has(const char* key) const { return object_.contains(key); }
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }

  void Fail(const char* key, const std::string& what) {
    // Later problems are dropped, so the message names the first one found.
    if (error_.empty()) error_ = where_ + ": \"" + key + "\" " + what;
  }
  void FailLine(const std::string& what) {
    if (error_.empty()) error_ = where_ + ": " + what;
  }

  // Each reader leaves `out` as it is when the key is absent (and `required` is false) or the value is wrong.
  void Count(const char* key, std::uint64_t& out, bool required) {
    if (!Present(key, required)) return;
    const Json& v = object_.at(key);
    // The parser stores whole numbers from 0 up as unsigned, which is the usual case here. A value
    // such as 3.0 is a floating-point number to it and is refused.
    if (v.is_number_unsigned()) {
      out = v.get<std::uint64_t>();
    } else if (v.is_number_integer() && v.get<std::int64_t>() >= 0) {
      out = static_cast<std::uint64_t>(v.get<std::int64_t>());
    } else {
      Fail(key, "must be a whole number, 0 or more (found " + Shortened(v) + ")");
    }
  }
  void Int(const char* key, int& out, int lowest, bool required) {
    if (!Present(key, required)) return;
    const Json& v = object_.at(key);
    // is_number_integer is also true for unsigned values. One of 2^63 or more turns negative in
    // the conversion and fails the lower bound, which works because callers pass a `lowest` of 0
    // or 1.
    if (!v.is_number_integer() || v.get<std::int64_t>() < lowest ||
        v.get<std::int64_t>() > std::numeric_limits<int>::max()) {
      Fail(key, "must be a whole number, " + std::to_string(lowest) + " or more (found " + Shortened(v) + ")");
      return;
    }
    out = static_cast<int>(v.get<std::int64_t>());
  }
  void Number(const char* key, double& out, bool required) {
    if (!Present(key, required)) return;
    const Json& v = object_.at(key);
    // Written as a negated comparison so that a NaN would be refused as well as 0 and negative
    // numbers.
    if (!v.is_number() || !(v.get<double>() > 0.0)) {
      Fail(key, "must be a number above 0 (found " + Shortened(v) + ")");
      return;
    }
    out = v.get<double>();
  }
  void Bool(const char* key, bool& out, bool required) {
    if (!Present(key, required)) return;
    const Json& v = object_.at(key);
    if (!v.is_boolean()) {
      Fail(key, "must be true or false (found " + Shortened(v) + ")");
      return;
    }
    out = v.get<bool>();
  }
  void Text(const char* key, std::string& out, bool required) {
    if (!Present(key, required)) return;
    const Json& v = object_.at(key);
    if (!v.is_string()) {
      Fail(key, "must be a text (found " + Shortened(v) + ")");
      return;
    }
    out = v.get<std::string>();
  }
  // Reads the saved values, keeping numbers and texts as different types. Entries ahead of a wrong
  // one are already in `out` when this fails; ReadHeader then drops the whole header.
  void Prefs(const char* key, std::vector<PrefsStore::Entry>& out, std::size_t most) {
    if (!Present(key, false)) return;
    const Json& v = object_.at(key);
    if (!v.is_object()) {
      Fail(key, "must be an object of saved values by key (found " + Shortened(v) + ")");
      return;
    }
    // Checked before reserve, so an oversized object does not lead to a large allocation here.
    if (v.size() > most) {
      Fail(key,
           "holds " + std::to_string(v.size()) + " saved values; a recording holds at most " + std::to_string(most));
      return;
    }
    out.reserve(v.size());
    for (const auto& [name, value] : v.items()) {
      if (value.is_string()) {
        out.push_back({name, value.get<std::string>()});
      } else if (value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                 value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max()) {
        out.push_back({name, static_cast<std::int32_t>(value.get<std::int64_t>())});
      } else {
        Fail(key, "value of \"" + name + "\" must be a 32-bit integer or a text (found " + Shortened(value) + ")");
        return;
      }
    }
  }

 private:
  // Gate for the readers above: true only when the key exists and nothing has failed yet. It lets
  // callers read field after field and check failed() once at the end, and it keeps at() from
  // throwing on an absent key.
  bool Present(const char* key, bool required) {
    if (failed()) return false;
    if (object_.contains(key)) return true;
    if (required) Fail(key, "is missing");
    return false;
  }

  const Json& object_;
  std::string where_;
  std::string error_;
};

std::optional<ReplayHeader> ReadHeader(const Json& line, const std::string& where, const ReplayLimits& limits,
                                       std::string& error) {
  ReplayHeader h;
  LineReader r(line, where);
  // A header without "format" counts as the current format. The check comes before the other
  // fields, so a file from a newer game is reported as such and not as some odd field.
  int format = kReplayFormat;
  r.Int("format", format, 1, false);
  if (!r.failed() && format > kReplayFormat) {
    r.Fail("format", "is " + std::to_string(format) + ": the file was written by a newer game (this one reads " +
                         std::to_string(kReplayFormat) + ")");
  }
  r.Count("seed", h.seed, true);
  r.Text("build", h.build, true);
  r.Int("scene", h.scene, 0, true);
  r.Int("matches", h.matches, 0, false);
  // Optional, but it must be valid when present. Left empty, it tells Replay::Start to keep its
  // own limit.
  if (r.has("time_limit")) {
    double limit = 0.0;
    r.Number("time_limit", limit, true);
    h.timeLimit = limit;
  }
  r.Bool("headless", h.headless, false);
  r.Text("assets", h.assets, false);
  r.Prefs("prefs", h.prefs, limits.savedValues);
  if (r.failed()) {
    error = r.error();
    return std::nullopt;
  }
  return h;
}

// Reads one input line: when it happened, then which kind it is, then the fields of that kind. The
// kind is chosen by which key is present, not by a field of its own.
std::optional<ReplayEvent> ReadEvent(const Json& line, const std::string& where, std::string& error) {
  ReplayEvent e;
  LineReader r(line, where);
  r.Count("step", e.step, true);
  // The optional stays empty without the key, so an event with no frame differs from one in frame
  // 0.
  if (r.has("frame")) {
    std::uint64_t frame = 0;
    r.Count("frame", frame, true);
    e.frame = frame;
  }
  if (r.has("phase")) {
    std::string phase;
    r.Text("phase", phase, true);
    if (phase == "input") {
      e.phase = ReplayEvent::Phase::Input;
    } else if (phase == "frame") {
      e.phase = ReplayEvent::Phase::Frame;
    } else if (phase == "after") {
      e.phase = ReplayEvent::Phase::After;
    } else if (!r.failed()) {
      r.Fail("phase", "must be \"input\", \"frame\" or \"after\" (found \"" + phase + "\")");
    }
  }
  int kinds = 0;
  // Exactly one kind key is allowed: a line with both "touch" and "end" counts 2 and is refused,
  // where the chain below would quietly take the first.
  for (const char* key : {"touch", "button", "field", "scene", "end"}) kinds += r.has(key) ? 1 : 0;
  if (!r.failed() && kinds != 1) {
    r.FailLine(kinds == 0 ? "an input line needs one of \"touch\", \"button\", \"field\", \"scene\" or \"end\""
                          : "an input line takes only one of \"touch\", \"button\", \"field\", \"scene\" and \"end\"");
  }
  if (r.has("touch")) {
    e.kind = ReplayEvent::Kind::Touch;
    r.Bool("touch", e.down, true);
  } else if (r.has("button")) {
    e.kind = ReplayEvent::Kind::Button;
    r.Text("button", e.target, true);
    r.Int("index", e.index, 0, false);
  } else if (r.has("field")) {
    e.kind = ReplayEvent::Kind::TextEdit;
    r.Text("field", e.target, true);
    r.Int("index", e.index, 0, false);
    r.Text("text", e.text, true);
  } else if (r.has("scene")) {
    e.kind = ReplayEvent::Kind::Scene;
    r.Int("scene", e.scene, 0, true);
  } else if (r.has("end")) {
    e.kind = ReplayEvent::Kind::End;
    bool end = false;
    r.Bool("end", end, true);
    // The key alone already marks the line as the end, so a false value would contradict it.
    if (!r.failed() && !end) r.Fail("end", "must be true");
  }
  // "Canvas/Play" passes and "/Canvas/Play" does not. The empty test has to come first, as front()
  // on an empty string is undefined.
  if (!r.failed() && !e.target.empty() && e.target.front() == '/') r.FailLine("a path starts with its root's name");
  if ((e.kind == ReplayEvent::Kind::Button || e.kind == ReplayEvent::Kind::TextEdit) && !r.failed() &&
      e.target.empty()) {
    r.Fail(e.kind == ReplayEvent::Kind::Button ? "button" : "field", "must name an object");
  }
  if (r.failed()) {
    error = r.error();
    return std::nullopt;
  }
  return e;
}

// These words must stay the same as those ReadEvent accepts, or recordings could not be read back.
// The last return is reached only by a value outside the enum.
const char* PhaseName(ReplayEvent::Phase phase) {
  switch (phase) {
    case ReplayEvent::Phase::Input: return "input";
    case ReplayEvent::Phase::Frame: return "frame";
    case ReplayEvent::Phase::After: return "after";
  }
  return "frame";
}

void AddTime(OrderedJson& j, const ReplayEvent& e) {
  j["step"] = e.step;
  // The phase is written only together with a frame number.
  if (e.frame) {
    j["frame"] = *e.frame;
    j["phase"] = PhaseName(e.phase);
  }
}

// A frame line: {"frame":F,"dt":seconds}.
std::optional<std::pair<std::uint64_t, float>> ReadFrame(const Json& line, const std::string& where,
                                                         std::string& error) {
  LineReader r(line, where);
  std::uint64_t frame = 0;
  double delta = 0.0;
  r.Count("frame", frame, true);
  if (!r.failed()) {
    // at() throws on an absent key; ParseReplay calls this only for lines that contain "dt".
    const Json& v = line.at("dt");
    if (!v.is_number() || v.get<double>() < 0.0 || v.get<double>() > 60.0) {
      r.Fail("dt", "must be a frame length in seconds, 0 to 60 (found " + Shortened(v) + ")");
    } else {
      delta = v.get<double>();
    }
  }
  if (r.failed()) {
    error = r.error();
    return std::nullopt;
  }
  return std::make_pair(frame, static_cast<float>(delta));
}

// After TooLong the rest of the line is still in the stream, so the caller has to stop and not
// read on.
enum class LineRead { Line, End, TooLong };

// Reads one line, without its '\n', of at most `longest` bytes, counting every byte taken in `consumed`;
// a line that goes on is not read further. End when nothing is left. A stream without line breaks (a device
// that never ends) thus costs one line's worth of memory and time.
LineRead ReadLine(std::istream& in, std::string& line, std::size_t longest, std::size_t& consumed) {
  line.clear();
  // Takes bytes straight from the buffer, so the stream's own state flags do not change at the end
  // of input.
  std::streambuf* buffer = in.rdbuf();
  if (buffer == nullptr) return LineRead::End;
  bool any = false;
  for (;;) {
    const int c = buffer->sbumpc();
    // A last line without a line break still counts as a line; End comes only when not a single
    // byte was read.
    if (c == std::char_traits<char>::eof()) return any ? LineRead::Line : LineRead::End;
    any = true;
    ++consumed;
    if (c == '\n') return LineRead::Line;
    // Tested after the line break, so a line of exactly `longest` bytes passes. With a limit of 3,
    // "abc" is a line and the "d" of "abcd" makes it too long.
    if (line.size() == longest) return LineRead::TooLong;
    line.push_back(static_cast<char>(c));
  }
}

// An indent of -1 keeps the object on one line, and JSON escapes line breaks inside texts, so one
// record can never spread over two lines.
std::string Dump(const OrderedJson& j) { return j.dump(-1, ' ', false, OrderedJson::error_handler_t::replace); }

}  // namespace

std::string FormatReplayHeader(const ReplayHeader& h) {
  OrderedJson j;
  j["seed"] = h.seed;
  j["build"] = h.build;
  j["scene"] = h.scene;
  j["matches"] = h.matches;
  if (h.timeLimit) j["time_limit"] = *h.timeLimit;
  j["headless"] = h.headless;
  j["assets"] = h.assets;
  j["format"] = kReplayFormat;
  OrderedJson prefs = OrderedJson::object();
  for (const PrefsStore::Entry& entry : h.prefs) {
    // Writes an integer as a JSON number and a text as a JSON string, which is how the reader
    // tells them apart.
    std::visit([&](const auto& value) { prefs[entry.key] = value; }, entry.value);
  }
  j["prefs"] = prefs;
  return Dump(j);
}

std::string FormatReplayEvent(const ReplayEvent& e) {
  OrderedJson j;
  AddTime(j, e);
  switch (e.kind) {
    case ReplayEvent::Kind::Touch: j["touch"] = e.down; break;
    case ReplayEvent::Kind::Button:
      j["button"] = e.target;
      // Left out when 0; on reading, an absent index leaves the event's initial value.
      if (e.index > 0) j["index"] = e.index;
      break;
    case ReplayEvent::Kind::TextEdit:
      j["field"] = e.target;
      if (e.index > 0) j["index"] = e.index;
      j["text"] = e.text;
      break;
    case ReplayEvent::Kind::Scene: j["scene"] = e.scene; break;
    case ReplayEvent::Kind::End: j["end"] = true; break;
  }
  return Dump(j);
}

// The "dt" key is what makes ParseReplay take a line for a frame and not an input event.
std::string FormatReplayFrame(std::uint64_t frame, float delta) {
  OrderedJson j;
  j["frame"] = frame;
  // A float widened to double prints in as many digits as read back the very same float.
  j["dt"] = static_cast<double>(delta);
  return Dump(j);
}

// Goes through the stream once. The first line that is not blank must be the header, after which
// events and frames may be mixed until the end line. Returns nothing, with `error` set, at the
// first line that breaks a rule.
std::optional<ReplayRecording> ParseReplay(std::istream& in, const std::string& name, std::string& error,
                                           const ReplayLimits& limits) {
  ReplayRecording recording;
  bool haveHeader = false;
  std::string text;
  std::optional<ReplayEvent> previous;  // the line before, for the order checks
  std::size_t consumed = 0;
  for (int number = 1;; ++number) {
    const std::string where = name + ":" + std::to_string(number);
    const LineRead read = ReadLine(in, text, limits.lineBytes, consumed);
    if (read == LineRead::End) break;
    if (read == LineRead::TooLong) {
      error = where + ": a line longer than " + std::to_string(limits.lineBytes) +
              " bytes; no line of a recording is that long";
      return std::nullopt;
    }
    // `consumed` adds up over all lines, so this also bounds input whose size cannot be known
    // beforehand.
    if (consumed > limits.fileBytes) {
      error = name + ": longer than " + std::to_string(limits.fileBytes) + " bytes, more than any recording holds";
      return std::nullopt;
    }
    // Blank lines are skipped but still numbered, so the line in a message matches the one in an
    // editor.
    if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
    // The false turns exceptions off: text that does not parse comes back as a discarded value.
    Json line = Json::parse(text, nullptr, false);
    if (line.is_discarded()) {
      error = where + ": not a JSON object (each line of a recording is one)";
      return std::nullopt;
    }
    if (!line.is_object()) {
      error = where + ": expected a JSON object, found " + Shortened(line);
      return std::nullopt;
    }
    if (!haveHeader) {
      auto header = ReadHeader(line, where, limits, error);
      if (!header) return std::nullopt;
      recording.header = std::move(*header);
      haveHeader = true;
      continue;
    }
    if (recording.end) {
      error = where + ": nothing may follow the \"end\" line";
      return std::nullopt;
    }
    if (line.contains("dt")) {
      auto frame = ReadFrame(line, where, error);
      if (!frame) return std::nullopt;
      // Numbering may start anywhere but must then have no gaps, since only the lengths are
      // stored. With a first frame of 5 and 3 lengths held, the next line must be frame 8.
      if (recording.frameDeltas.empty()) {
        recording.firstFrame = frame->first;
      } else if (frame->first != recording.firstFrame + recording.frameDeltas.size()) {
        error = where + ": \"frame\" " + std::to_string(frame->first) + " should be " +
                std::to_string(recording.firstFrame + recording.frameDeltas.size()) +
                " (every frame of a window session has its line, in order)";
        return std::nullopt;
      }
      recording.frameDeltas.push_back(frame->second);
      continue;
    }
    auto event = ReadEvent(line, where, error);
    if (!event) return std::nullopt;
    // Equal steps are fine, as several inputs can fall in one step. Frame lines never reach this
    // check.
    if (previous && event->step < previous->step) {
      error = where + ": \"step\" " + std::to_string(event->step) + " is before the previous line's " +
              std::to_string(previous->step) + " (inputs are listed in the order they happened)";
      return std::nullopt;
    }
    if (previous && event->frame && previous->frame && *event->frame < *previous->frame) {
      error = where + ": \"frame\" " + std::to_string(*event->frame) + " is before the previous line's " +
              std::to_string(*previous->frame);
      return std::nullopt;
    }
    // Copied before the event is moved away below; the other way round, the next line would be
    // compared with a moved-from event. The end line goes through the same order checks.
    previous = event;
    if (event->kind == ReplayEvent::Kind::End) {
      recording.end = std::move(*event);
    } else {
      recording.events.push_back(std::move(*event));
    }
  }
  // Only the header is required. A recording that stops without an end line is accepted, with
  // `end` left empty.
  if (!haveHeader) {
    error = name + ": empty: a recording starts with its header line";
    return std::nullopt;
  }
  return recording;
}

std::optional<ReplayRecording> ReadReplayFile(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  // Tested first because on some platforms opening a folder succeeds and only reading it fails.
  // The error_code form reports trouble without throwing.
  if (std::filesystem::is_directory(file, ec)) {
    error = file.string() + ": is a folder, not a recording";
    return std::nullopt;
  }
  // Binary mode keeps line ends as they are, so the bytes counted while parsing are the bytes in
  // the file.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot be read (no such file, or no permission)";
    return std::nullopt;
  }
  std::error_code sizeError;
  const std::uintmax_t size = std::filesystem::file_size(file, sizeError);
  // Refuses a large file before reading any of it. Where the size cannot be found, as with a pipe,
  // the count in ParseReplay sets the limit.
  if (!sizeError && size > ReplayLimits{}.fileBytes) {
    error = file.string() + ": " + std::to_string(size) + " bytes, more than any recording holds (at most " +
            std::to_string(ReplayLimits{}.fileBytes) + ")";
    return std::nullopt;
  }
  return ParseReplay(in, file.string(), error);
}

}  // namespace tr
