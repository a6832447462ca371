#include "platform/display_probe.h"

#include <gtest/gtest.h>

#include <chrono>

#include "support/scoped_environment.h"

namespace velatrix {
namespace {

TEST(DisplayProblem, NamesTheVariableWithoutAnyDisplay) {
  const ScopedEnvironment environment({{"QT_QPA_PLATFORM", std::nullopt},
                                       {"WAYLAND_DISPLAY", std::nullopt},
                                       {"DISPLAY", std::nullopt}});
  EXPECT_EQ(DisplayProblem(std::chrono::milliseconds(0), false),
            "no display to show the window on: DISPLAY is not set");
}

}  // namespace
}  // namespace velatrix
