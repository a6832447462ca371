#include "core/zoom_levels.h"

#include <algorithm>
#include <array>

namespace velatrix {
namespace {

constexpr std::array kLevels = {0.25, 1.0 / 3.0, 0.5,  2.0 / 3.0, 0.75, 0.8, 0.9, 1.0, 1.1,
                                1.25, 1.5,       1.75, 2.0,       2.5,  3.0, 4.0, 5.0};
// Factors this close count as the level itself: the engine rounds what it is given.
constexpr double kSameLevel = 0.001;

}  // namespace

double ZoomedIn(double factor) {
  const auto above = std::find_if(kLevels.begin(), kLevels.end(),
                                  [factor](double level) { return level > factor + kSameLevel; });
  if (above != kLevels.end()) {
    return *above;
  }
  return factor < kLevels.back() ? kLevels.back() : factor;
}

double ZoomedOut(double factor) {
  const auto below = std::find_if(kLevels.rbegin(), kLevels.rend(),
                                  [factor](double level) { return level < factor - kSameLevel; });
  if (below != kLevels.rend()) {
    return *below;
  }
  return factor > kLevels.front() ? kLevels.front() : factor;
}

}  // namespace velatrix
