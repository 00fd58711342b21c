// The lane queries every runner makes: point at a distance (every physics step) and closest distance
// (when a path changes shape), on a winding, climbing path of 1000 units (100 and 10000 show how the
// cost grows with the length).
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "platform/path/BezierPath.h"

namespace tr {
namespace {

constexpr std::size_t kQueries = 1024;  // spread over the path, cycled through

// About `length` units long: anchors every 10 units along Z, swinging sideways and up and down.
BezierPath WindingPath(int length) {
  std::vector<glm::vec3> anchors;
  for (int i = 0; i <= length / 10; ++i) {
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
  const BezierPath path = WindingPath(static_cast<int>(state.range(0)));
  const auto distances = Distances(path.Length());
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(path.PointAtDistance(distances[i], EndOfPath::Stop));
    i = (i + 1) % kQueries;
  }
  state.counters["length"] = static_cast<double>(path.Length());
}
BENCHMARK(BM_PathPointAtDistance)->Arg(100)->Arg(1000)->Arg(10000)->Repetitions(5)->DisplayAggregatesOnly();

void BM_PathClosestDistance(benchmark::State& state) {
  const BezierPath path = WindingPath(static_cast<int>(state.range(0)));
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
BENCHMARK(BM_PathClosestDistance)->Arg(100)->Arg(1000)->Arg(10000)->Repetitions(5)->DisplayAggregatesOnly();

}  // namespace
}  // namespace tr
