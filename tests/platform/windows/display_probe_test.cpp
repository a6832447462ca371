#include "platform/display_probe.h"

#include <gtest/gtest.h>

#include <chrono>

#include "support/scoped_environment.h"

namespace velatrix {
namespace {

TEST(DisplayProblem, TheDesktopIsAlwaysThere) {
  const ScopedEnvironment environment(
      {{"QT_QPA_PLATFORM", std::nullopt}, {"DISPLAY", std::nullopt}});
  EXPECT_EQ(DisplayProblem(std::chrono::milliseconds(0), false), std::nullopt);
}

}  // namespace
}  // namespace velatrix
