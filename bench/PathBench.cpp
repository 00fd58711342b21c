// The lane queries every runner makes: point at a distance (every physics step) and closest distance
// (when a path changes shape), on a winding, climbing 1000-unit path.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "platform/path/BezierPath.h"

namespace tr {
namespace {

constexpr float kPathLength = 1000.0f;  // units, roughly: anchors every 10 units along Z
constexpr std::size_t kQueries = 1024;   // spread over the path, cycled through

BezierPath WindingPath() {
  std::vector<glm::vec3> anchors;
  for (int i = 0; i <= 100; ++i) {
    const float z = static_cast<float>(i) * 10.0f;
    anchors.emplace_back(6.0f * std::sin(z * 0.05f), 2.0f * std::sin(z * 0.013f), z);
  }
  BezierPath path;
  if (path.SetAnchors(anchors, false)) std::abort();
  return path;
}

std::array<float, kQueries> Distances(float length) {
  std::array<float, kQueries> d{};
  // A fixed, scattered order so the search never benefits from the previous query.
  for (std::size_t i = 0; i < kQueries; ++i) d[i] = std::fmod(static_cast<float>(i) * 617.3f, length);
  return d;
}

void BM_PathPointAtDistance(benchmark::State& state) {
  const BezierPath path = WindingPath();
  const auto distances = Distances(path.Length());
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(path.PointAtDistance(distances[i], EndOfPath::Stop));
    i = (i + 1) % kQueries;
  }
  state.counters["length"] = static_cast<double>(path.Length());
}
BENCHMARK(BM_PathPointAtDistance)->Repetitions(5)->DisplayAggregatesOnly();

void BM_PathClosestDistance(benchmark::State& state) {
  const BezierPath path = WindingPath();
  const auto distances = Distances(path.Length());
  std::array<glm::vec3, kQueries> positions{};
  // Where a runner stands: beside its lane, a little above it.
  for (std::size_t i = 0; i < kQueries; ++i) {
    positions[i] = path.PointAtDistance(distances[i], EndOfPath::Stop) + glm::vec3(1.5f, 0.5f, 0.0f);
  }
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(path.ClosestDistanceTo(positions[i]));
    i = (i + 1) % kQueries;
  }
}
BENCHMARK(BM_PathClosestDistance)->Repetitions(5)->DisplayAggregatesOnly();

}  // namespace
}  // namespace tr
