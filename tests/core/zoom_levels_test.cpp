#include "core/zoom_levels.h"

#include <gtest/gtest.h>

namespace velatrix {
namespace {

TEST(ZoomLevels, StepToTheNextLevelFromAnywhere) {
  const struct {
    double from, in, out;
  } cases[] = {
      {1.0, 1.1, 0.9},  {1.1, 1.25, 1.0},    {0.25, 1.0 / 3.0, 0.25}, {5.0, 5.0, 4.0},
      {1.05, 1.1, 1.0}, {1.0004, 1.1, 0.9},  {0.9996, 1.1, 0.9},      {0.1, 0.25, 0.1},
      {7.0, 7.0, 5.0},  {0.3333, 0.5, 0.25},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(ZoomedIn(c.from), c.in) << c.from;
    EXPECT_DOUBLE_EQ(ZoomedOut(c.from), c.out) << c.from;
  }
}

TEST(ZoomLevels, InThenOutComesBack) {
  for (double factor = 0.25; factor < 5.0; factor = ZoomedIn(factor)) {
    EXPECT_DOUBLE_EQ(ZoomedOut(ZoomedIn(factor)), factor);
  }
}

}  // namespace
}  // namespace velatrix
