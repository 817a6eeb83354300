// M-algorithm search for the 1-bit sequence that the small speaker plays closest to the wanted signal.
#include "tools/speech/look_ahead_quantiser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <numeric>

#include "tools/speech/filters.h"
#include "tools/speech/speech_layout.h"

namespace speech {
namespace {

constexpr double level_cutoff_hz = 30.0;
constexpr double listen_after_end_ms = 20.0;   // after the end, at rest, that the search still listens to

// The error filter: the speaker model's three sections and a one-pole low-pass for the slow level,
// kept as plain state so that each candidate path can carry its own copy.
struct ErrorFilter {
  std::array<Biquad, 3> speaker;
  double weighted = 0.0;
  double level = 0.0;
};

struct Path {
  ErrorFilter filter;
  double cost = 0.0;
};

}  // namespace

std::vector<uint8_t> quantise_look_ahead(const std::vector<float>& wanted, const LookAheadSettings& settings) {
  const std::size_t n = wanted.size();
  const std::size_t paths = std::max<std::size_t>(1, settings.paths);
  const double level_pole = std::exp(-2.0 * std::numbers::pi * level_cutoff_hz / sample_rate_hz);
  const ErrorFilter initial{small_speaker_sections(sample_rate_hz), 0.0, 0.0};
  const auto settle = static_cast<std::size_t>(std::lround(listen_after_end_ms * sample_rate_hz / 1000.0));
  std::vector<Path> alive(1, Path{initial, 0.0});
  std::vector<Path> candidates;
  std::vector<std::size_t> order;
  // parent[i * paths + k] and bit of path k after sample i.
  std::vector<uint16_t> parent(n * paths, 0);
  std::vector<uint8_t> bit(n * paths, 0);

  auto extend = [&](Path& path, double error) {
    path.filter.weighted = error + settings.weight_pole * path.filter.weighted;
    double heard = path.filter.weighted;
    for (Biquad& section : path.filter.speaker) heard = section.step(heard);
    path.filter.level = level_pole * path.filter.level + (1.0 - level_pole) * error;
    path.cost += heard * heard + settings.level_weight * path.filter.level * path.filter.level;
  };

  for (std::size_t i = 0; i < n; ++i) {
    candidates.clear();
    for (const Path& path : alive) {
      for (int choice = 0; choice < 2; ++choice) {
        Path next = path;
        extend(next, (choice ? 1.0 : -1.0) - wanted[i]);
        candidates.push_back(next);
      }
    }
    order.resize(candidates.size());
    std::iota(order.begin(), order.end(), 0);
    const std::size_t keep = std::min(paths, candidates.size());
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(keep), order.end(),
                      [&](std::size_t a, std::size_t b) { return candidates[a].cost < candidates[b].cost; });
    std::vector<Path> survivors;
    survivors.reserve(keep);
    const double base = candidates[order[0]].cost;
    for (std::size_t k = 0; k < keep; ++k) {
      parent[i * paths + k] = static_cast<uint16_t>(order[k] / 2);
      bit[i * paths + k] = static_cast<uint8_t>(order[k] % 2);
      survivors.push_back(candidates[order[k]]);
      survivors.back().cost -= base;   // keeps the sums small; only differences matter
    }
    alive.swap(survivors);
  }

  // After the end the speaker rests: every path goes on with bit 0 against a wanted rest level.
  for (Path& path : alive) {
    for (std::size_t i = 0; i < settle; ++i) extend(path, 0.0);
  }
  std::size_t k = 0;   // the path that ends quietest
  for (std::size_t candidate = 1; candidate < alive.size(); ++candidate) {
    if (alive[candidate].cost < alive[k].cost) k = candidate;
  }
  std::vector<uint8_t> bits(n, 0);
  for (std::size_t i = n; i-- > 0;) {
    bits[i] = bit[i * paths + k];
    k = parent[i * paths + k];
  }
  return bits;
}

}  // namespace speech
