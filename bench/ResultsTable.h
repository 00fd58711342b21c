// ResultsTable: the rows of bench/results.md — which benchmark (or which of its counters) each row reads,
// its unit and its target — and the writers of the table as Markdown and JSON. Benchmarks report
// through Google Benchmark; this file only turns their medians into the table.
#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tr::bench {

// The median of one benchmark over its repetitions: seconds per iteration and its counters.
struct Median {
  double seconds = 0.0;
  std::map<std::string, double> counters;
};

struct Row {
  std::string name;             // as printed
  std::string benchmark;        // the benchmark's registered name
  std::string counter;          // empty: time per iteration; else this counter's median
  std::string unit;             // "ns", "µs", "ms", "MB", "×"
  double scale = 1.0;           // value in `unit` = seconds (or counter) × scale
  std::optional<double> limit;  // the target, in `unit`; none for rows that only inform
  bool atLeast = false;         // met when the value is at least the limit (else at most)
  std::string note;             // printed when the row cannot be measured
  std::string whyNotMet;        // printed under the table when the row misses its target
  // For a ratio of two rows measured in the same run: value = numerator / denominator.
  std::string numerator;
  std::string denominator;
};

struct RowResult {
  const Row* row = nullptr;
  std::optional<double> value;  // empty: not measured in this run
  bool met = false;
};

// Every row of the table, in order.
const std::vector<Row>& Rows();

std::vector<RowResult> Evaluate(const std::map<std::string, Median>& medians);
void WriteMarkdown(std::ostream& out, const std::vector<RowResult>& results, const std::string& machine);
void WriteJson(std::ostream& out, const std::vector<RowResult>& results, const std::string& machine);
// The table as printed at the end of scripts/bench.
void PrintTable(std::ostream& out, const std::vector<RowResult>& results);

}  // namespace tr::bench
