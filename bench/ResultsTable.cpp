/*
 * Turns the medians of a benchmark run into a table of figures set against targets. A fixed list
 * of rows says where each figure comes from: a benchmark's time, one of its counters, or the ratio
 * of two benchmarks' times. Evaluate looks the figures up and judges them, and the Markdown, JSON
 * and console writers each render that same result list in row order. Results point into the fixed
 * list rather than copying rows. A benchmark that did not run still gets its row, shown as not
 * measured.
 */
#include "ResultsTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <sstream>
#include <tuple>

#include <nlohmann/json.hpp>

namespace tr::bench {

namespace {

// Factors from seconds, in which the medians are held, to the unit a row shows.
constexpr double kNs = 1e9;
constexpr double kUs = 1e6;
constexpr double kMs = 1e3;

// Leaves `counter` and `numerator` unset, which is how ValueOf knows to take the benchmark's time.
// The limit is in the shown unit, after scaling: 6.0 on a µs row means 6 µs.
Row Time(std::string name, std::string benchmark, std::string unit, double scale, std::optional<double> limit = {}) {
  Row r;
  r.name = std::move(name);
  r.benchmark = std::move(benchmark);
  r.unit = std::move(unit);
  r.scale = scale;
  r.limit = limit;
  return r;
}

// Does not set `scale`, so the row's default factor applies to the counter. `atLeast` turns the
// target round for figures where more is better.
Row Counter(std::string name, std::string benchmark, std::string counter, std::string unit, std::optional<double> limit,
            bool atLeast) {
  Row r;
  r.name = std::move(name);
  r.benchmark = std::move(benchmark);
  r.counter = std::move(counter);
  r.unit = std::move(unit);
  r.limit = limit;
  r.atLeast = atLeast;
  return r;
}

// The first benchmark's time over the second's, both from the same run.
Row Ratio(std::string name, std::string numerator, std::string denominator, double limit) {
  Row r;
  r.name = std::move(name);
  r.unit = "×";
  r.limit = limit;
  // A non-empty numerator is what marks a ratio row for ValueOf and WriteJson; `benchmark` is left
  // unset.
  r.numerator = std::move(numerator);
  r.denominator = std::move(denominator);
  return r;
}

// The order of the pushes is the order of the output. `why` writes to the row pushed last, so each
// call must directly follow its row. The reasons carry no closing full stop, as WriteMarkdown adds
// one.
std::vector<Row> MakeRows() {
  std::vector<Row> rows;
  // What stands between a row and its target, from the profiles behind docs/performance.md; printed
  // under the table for the rows a run finds short.
  const auto why = [&rows](std::string reason) { rows.back().whyNotMet = std::move(reason); };
  rows.push_back(Time("path: point at distance (1000-unit path)", "BM_PathPointAtDistance/1000", "ns", kNs));
  rows.push_back(Time("path: closest distance (1000-unit path)", "BM_PathClosestDistance/1000", "ns", kNs));
  rows.push_back(Time("trigger-enter dispatch (one enter, both objects)", "BM_TriggerEnterDispatch", "ns", kNs));
  rows.push_back(Time("enemy look-ahead (its rays)", "BM_EnemyLookAhead", "ns", kNs));
  rows.push_back(Time("raw Bullet step of race scene 1's bodies (the limit)", "BM_RawPhysicsStep", "µs", kUs));
  rows.push_back(Time("race physics step of the game", "BM_RacePhysicsStep", "µs", kUs));
  // The game's step may take at most a quarter longer than the replay: against 100 µs raw, up to
  // 125 µs.
  rows.push_back(Ratio("race physics step / raw limit", "BM_RacePhysicsStep", "BM_RawPhysicsStep", 1.25));
  rows.push_back(Time("race frame (headless, all systems, mid-race)", "BM_RaceFrame", "µs", kUs, 6.0));
  why("about 51 k instructions a frame, spread thin: the physics step a third (the runners' trigger capsules "
      "moving through the broadphase, Bullet's pair walk), the components' frame calls under a third, animation "
      "15 %, the runners' lane steps 10 %; no single piece is left that halves it");
  // The same race simulated as the window game does (fallen runners' ragdolls tumble), without drawing.
  rows.push_back(
      Time("raw Bullet step, ragdolls tumbling as in a window (the limit)", "BM_RawPhysicsStepDrawn", "µs", kUs));
  rows.push_back(Time("race physics step of the game, ragdolls tumbling", "BM_RacePhysicsStepDrawn", "µs", kUs));
  // Here the game has to beat the replay: against 100 µs raw, at most 60 µs.
  rows.push_back(Ratio("race physics step / raw limit, ragdolls tumbling", "BM_RacePhysicsStepDrawn",
                       "BM_RawPhysicsStepDrawn", 0.6));
  why("the rest is Bullet's own solver on the same joints and contacts the replay solves (45-55 of a tumbling "
      "ragdoll's 70 rows a pass are its joints); the game gets further below the replay only by simulating less: "
      "fewer bodies a figure or a cheaper joint than the cone-twist");
  rows.push_back(Time("race frame, ragdolls tumbling (no picture)", "BM_RaceFrameDrawn", "µs", kUs, 15.0));
  why("the ragdoll physics alone is about 14 µs a frame, the occlusion fader about 5 µs and posing every figure "
      "about 4 µs: 15 µs needs a ragdoll several times cheaper, which is a change of the figure, not of its cost");
  rows.push_back(Time("bonus frame, 20 members", "BM_BonusFrame/20", "µs", kUs, 50.0));
  rows.push_back(Time("bonus frame, 1000 members", "BM_BonusFrame/1000", "ms", kMs, 0.5));
  why("memory-bound: a member's frame reads about a dozen objects spread over its 48 KB (lane point and turn a "
      "third, animation a quarter); next is the members' hot state laid out densely and the 12 ragdoll parts "
      "(18 KB a member) built only when a member falls");
  rows.push_back(Time("bonus frame, 10 000 members", "BM_BonusFrame/10000", "ms", kMs));
  // Purely linear growth would give 10; the limit leaves a fifth on top of that.
  rows.push_back(Ratio("bonus frame, 10 000 / 1000 members", "BM_BonusFrame/10000", "BM_BonusFrame/1000", 12.0));
  why("the work is linear (8.9× the instructions for 10× the members) but the time is not: 10 000 members hold "
      "about 480 MB and wait on memory; the same dense layout is the way to it");
  rows.push_back(Time("bonus scene teardown, 1000 members", "BM_CrowdTeardown/1000", "ms", kMs));
  rows.push_back(Time("bonus scene teardown, 10 000 members", "BM_CrowdTeardown/10000", "ms", kMs));
  // Ten times the members in at most twelve times the time: linear, with room for the larger heap.
  rows.push_back(
      Ratio("bonus scene teardown, 10 000 / 1000 members", "BM_CrowdTeardown/10000", "BM_CrowdTeardown/1000", 12.0));
  why("no search is left in it (colliders leave their list by slot, subscriptions are pruned in bulk) and its "
      "instructions grow about 10×; freeing 480 MB is memory-bound and the 10 000-member figure swings between "
      "runs (9.2× to 20× on this machine)");
  rows.push_back(Time("load race scene 1", "BM_LoadRaceScene", "ms", kMs, 15.0));
  // The record of checked templates warm, as a player's second start finds it; cold: a first start.
  rows.push_back(Counter("whole headless race of scene 1 (process, template record warm)", "BM_WholeRace",
                         "realtime_factor", "× real time", 2000.0, true));
  why("start, load and exit are about 32 M instructions and the 3336 frames about 185 M (see the rows below and "
      "the race frame's reason)");
  // Without a limit the row is only reported: its target and met columns show a dash.
  rows.push_back(Counter("whole headless race of scene 1 (process, no template record)", "BM_WholeRaceCold",
                         "realtime_factor", "× real time", std::nullopt, true));
  rows.push_back(Time("whole headless race of scene 1, wall time (record warm)", "BM_WholeRace", "ms", kMs));
  Row instructions = Counter("instructions of that race (callgrind, record warm)", "BM_WholeRaceInstructions", "minstr",
                             "M", 120.0, false);
  // Built as a named row so that the note and reason can be set before it is pushed. The push
  // copies it, so the two rows after it can still take over its note.
  instructions.note = "not measured (needs valgrind)";
  instructions.whyNotMet =
      "the frames are about 185 M of it (the race frame's reason) and start and load about 32 M "
      "(the start's reason); 120 M needs the frames near 85 M";
  rows.push_back(instructions);
  Row frameInstructions = Counter("— of which frames (Engine::RunFrame)", "BM_WholeRaceInstructions", "frames_minstr",
                                  "M", std::nullopt, false);
  frameInstructions.note = instructions.note;
  rows.push_back(frameInstructions);
  Row startInstructions =
      Counter("— of which start, load and exit", "BM_WholeRaceInstructions", "start_minstr", "M", std::nullopt, false);
  startInstructions.note = instructions.note;
  rows.push_back(startInstructions);
  rows.push_back(Time("start to exit of --headless --frames 1 (record warm)", "BM_StartToExit", "ms", kMs, 8.0));
  why("about 33 M instructions: the dynamic loader 9 M (Debian's shared Bullet, SQLite and epoxy; static Bullet "
      "means building it from source, static SQLite leaves the system's security updates), parsing and building "
      "the menu most of the rest");
  rows.push_back(Counter("peak resident memory of a headless race", "BM_WholeRace", "peak_rss_mb", "MB", 12.0, false));
  // The drawn game under the software renderer (Xvfb, Mesa on the CPU), at 540×960 and a phone's 1080×2340.
  for (const auto& [size, label, target] :
       {std::tuple{"540/960", "540×960", true}, std::tuple{"1080/2340", "1080×2340", false}}) {
    // These strings must equal the benchmarks' reported names, arguments included, such as
    // BM_WindowFill/540/960; a name that differs finds no median and leaves its rows unmeasured.
    const std::string fill = std::string("BM_WindowFill/") + size;
    // The last argument differs by size, giving BM_WindowFrameRatio/540/960/300 and
    // BM_WindowFrameRatio/1080/2340/90. `size` is turned into a string for the test because
    // comparing a bare char pointer would compare addresses.
    const std::string frames =
        std::string("BM_WindowFrameRatio/") + size + (std::string(size) == "540/960" ? "/300" : "/90");
    // Pushes a counter row with an "at most" limit, if it has one, and the note shown when the run
    // had no display.
    const auto add = [&](std::string name, const std::string& benchmark, std::string counter, std::string unit,
                         std::optional<double> limit) {
      Row r = Counter(std::move(name), benchmark, std::move(counter), std::move(unit), limit, false);
      r.note = "not measured (needs a display and a GL driver with pipeline statistics)";
      rows.push_back(r);
    };
    add(std::string("fragments shaded / screen pixels, race frame (") + label + ")", fill, "race_per_pixel", "×",
        target ? std::optional<double>(2.0) : std::nullopt);
    // Set for both sizes, but only the smaller one has a limit, so only its reason can be printed.
    why("Mesa's software renderer counts fragments before the depth test and in whole 2×2 blocks, so hidden "
        "surfaces, small triangles and the depth-only shadow passes count in full (without shadows still 2.2×); "
        "reaching 2× needs fewer triangles for distant runners and fewer shadow texels under the course's boxes");
    add("— of which shadow cascades", fill, "shadow_per_pixel", "×", std::nullopt);
    add("— of which scene (meshes, sky, sprites)", fill, "scene_per_pixel", "×", std::nullopt);
    add("— of which interface", fill, "interface_per_pixel", "×", std::nullopt);
    add(std::string("fragments shaded / screen pixels, interface-only frame (") + label + ")", fill,
        "interface_only_per_pixel", "×", std::nullopt);
    add(std::string("window race frame, software GL on one core (") + label + ")", frames, "race_frame_ms", "ms",
        std::nullopt);
    // A share has a target at the smaller size alone: the interface-only frame may take up to a
    // quarter of the race frame's time.
    add(std::string("interface-only frame / race frame (") + label + ")", frames, "interface_share_percent", "%",
        target ? std::optional<double>(25.0) : std::nullopt);
  }
  return rows;
}

// Tries the ratio first, then the plain time, then the counter. Gives nothing when a benchmark or
// counter is absent from the medians, which the writers show as unmeasured and not as a failure.
std::optional<double> ValueOf(const Row& row, const std::map<std::string, Median>& medians) {
  if (!row.numerator.empty()) {
    const auto a = medians.find(row.numerator);
    const auto b = medians.find(row.denominator);
    // Written as "not greater than zero" so that a NaN denominator is refused along with zero and
    // negative ones.
    if (a == medians.end() || b == medians.end() || !(b->second.seconds > 0.0)) return std::nullopt;
    return a->second.seconds / b->second.seconds;
  }
  const auto it = medians.find(row.benchmark);
  if (it == medians.end()) return std::nullopt;
  // A median of 0.000025 s on a µs row gives 25.
  if (row.counter.empty()) return it->second.seconds * row.scale;
  const auto c = it->second.counters.find(row.counter);
  if (c == it->second.counters.end()) return std::nullopt;
  return c->second * row.scale;
}

std::string Format(double v) {
  std::ostringstream s;
  const double a = std::fabs(v);
  // Keeps about three significant digits: 123.4 gives 123, 12.34 gives 12.3, 1.234 gives 1.23 and
  // 0.1234 gives 0.123. The choice is made before rounding, so 9.996 prints as 10.00.
  s << std::fixed << std::setprecision(a >= 100.0 ? 0 : a >= 10.0 ? 1 : a >= 1.0 ? 2 : 3) << v;
  return s.str();
}

// A limit of 2000 that must be reached prints as "≥ 2000", an upper limit of 6 as "≤ 6.00".
std::string TargetText(const Row& row) {
  if (!row.limit) return "—";
  return std::string(row.atLeast ? "≥ " : "≤ ") + Format(*row.limit);
}

// The missing target is tested first, so a row without one shows a dash even when it was not
// measured, and its note does not appear here.
std::string MetText(const RowResult& r) {
  if (!r.row->limit) return "—";
  if (!r.value) return r.row->note.empty() ? "not measured" : r.row->note;
  return r.met ? "yes" : "NO";
}

std::string ValueText(const RowResult& r) { return r.value ? Format(*r.value) : "—"; }

}  // namespace

const std::vector<Row>& Rows() {
  // Built on the first call and never changed, so the row pointers that Evaluate hands out stay
  // valid until the program ends.
  static const std::vector<Row> rows = MakeRows();
  return rows;
}

// Gives one result for each row, measured or not, in row order.
std::vector<RowResult> Evaluate(const std::map<std::string, Median>& medians) {
  std::vector<RowResult> out;
  for (const Row& row : Rows()) {
    RowResult r;
    r.row = &row;
    r.value = ValueOf(row, medians);
    // A figure equal to its limit meets it. Without a value or a limit `met` keeps its default and
    // says nothing, so readers must look at those two first.
    if (r.value && row.limit) r.met = row.atLeast ? *r.value >= *row.limit : *r.value <= *row.limit;
    out.push_back(r);
  }
  return out;
}

// Writes the table for every row, then a list of reasons for the targets this run missed.
void WriteMarkdown(std::ostream& out, const std::vector<RowResult>& results, const std::string& machine) {
  out << "# Benchmark results\n\n"
      << "Written by `scripts/bench` (release preset, medians over repetitions). Machine: " << machine << ".\n"
      << "See docs/performance.md for how each figure is measured.\n\n"
      << "| name | median | unit | target | met |\n"
      << "|---|---:|---|---|---|\n";
  for (const RowResult& r : results) {
    out << "| " << r.row->name << " | " << ValueText(r) << " | " << r.row->unit << " | " << TargetText(*r.row) << " | "
        << MetText(r) << " |\n";
  }
  // The second heading is written just before the first missed target, so a run that misses none
  // has no empty section.
  bool headed = false;
  for (const RowResult& r : results) {
    // Passes over rows that were not measured, have no target, met it, or have no reason recorded.
    if (!r.value || !r.row->limit || r.met || r.row->whyNotMet.empty()) continue;
    if (!headed) out << "\n## Targets not met in this run, and why\n\n";
    headed = true;
    out << "- **" << r.row->name << "** (" << ValueText(r) << " " << r.row->unit << ", target " << TargetText(*r.row)
        << "): " << r.row->whyNotMet << ".\n";
  }
}

void WriteJson(std::ostream& out, const std::vector<RowResult>& results, const std::string& machine) {
  nlohmann::json rows = nlohmann::json::array();
  for (const RowResult& r : results) {
    nlohmann::json row;
    row["name"] = r.row->name;
    // A ratio row names both of its benchmarks, as "BM_RacePhysicsStep / BM_RawPhysicsStep".
    row["benchmark"] = r.row->numerator.empty() ? r.row->benchmark : r.row->numerator + " / " + r.row->denominator;
    if (!r.row->counter.empty()) row["counter"] = r.row->counter;
    // An unmeasured figure is written as null, keeping the key present in each row.
    row["median"] = r.value ? nlohmann::json(*r.value) : nlohmann::json(nullptr);
    row["unit"] = r.row->unit;
    if (r.row->limit) {
      row["target"] = *r.row->limit;
      row["target_kind"] = r.row->atLeast ? "at least" : "at most";
      // Null when not measured, so a reader can tell that from a missed target.
      row["met"] = r.value ? nlohmann::json(r.met) : nlohmann::json(nullptr);
    }
    if (!r.value && !r.row->note.empty()) row["note"] = r.row->note;
    if (r.value && r.row->limit && !r.met && !r.row->whyNotMet.empty()) row["why_not_met"] = r.row->whyNotMet;
    rows.push_back(std::move(row));
  }
  nlohmann::json doc;
  doc["machine"] = machine;
  doc["statistic"] = "median";
  doc["rows"] = std::move(rows);
  // The JSON library throws on strings that are not valid UTF-8, so `machine` must be valid text.
  out << doc.dump(2) << "\n";
}

namespace {

// Characters as shown: UTF-8 continuation bytes take no column.
std::size_t Columns(const std::string& text) {
  // Continuation bytes have the form 10xxxxxx, so the mask drops them: "µs" is three bytes long
  // but counts as two columns.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u; }));
}

// Pads by shown columns, since padding by bytes would pull rows with "µ" or "×" out of line. Text
// already as wide as the column comes back whole and pushes the rest of its line along.
std::string PadRight(const std::string& text, std::size_t width) {
  const std::size_t shown = Columns(text);
  return shown >= width ? text : text + std::string(width - shown, ' ');
}

// Puts the spaces in front, so that figures line up at their right edge.
std::string PadLeft(const std::string& text, std::size_t width) {
  const std::size_t shown = Columns(text);
  return shown >= width ? text : std::string(width - shown, ' ') + text;
}

}  // namespace

void PrintTable(std::ostream& out, const std::vector<RowResult>& results) {
  // The name column grows to the longest name, with 4 as the least width; it has to be known
  // before the first line is printed.
  std::size_t width = 4;
  for (const RowResult& r : results) width = std::max(width, Columns(r.row->name));
  out << "\n";
  for (const RowResult& r : results) {
    // Thirteen columns hold the longest unit, "× real time" with its 11. The met text comes last
    // and unpadded because a note there can be long.
    out << PadRight(r.row->name, width + 2) << PadLeft(ValueText(r), 10) << " " << PadRight(r.row->unit, 13)
        << PadRight(TargetText(*r.row), 10) << MetText(r) << "\n";
  }
}

}  // namespace tr::bench
