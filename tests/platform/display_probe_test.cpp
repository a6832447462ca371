#include "platform/display_probe.h"

#include <gtest/gtest.h>

#include <chrono>

#include "support/scoped_environment.h"

namespace velatrix {
namespace {

TEST(ParseXDisplayName, ReadsHostAndDisplay) {
  const struct {
    const char* name;
    const char* host;
    int display;
    bool valid;
  } cases[] = {
      {":0", "", 0, true},
      {":12.0", "", 12, true},
      {"unix:3", "unix", 3, true},
      {"localhost:10.0", "localhost", 10, true},
      {"[::1]:2", "[::1]", 2, true},
      {"", "", 0, false},
      {":", "", 0, false},
      {"0", "", 0, false},
      {":x", "", 0, false},
      {":-1", "", 0, false},
      {":99999999999", "", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Parsed<XDisplayName> parsed = ParseXDisplayName(c.name);
    ASSERT_EQ(parsed.HasValue(), c.valid);
    if (parsed) {
      EXPECT_EQ(parsed->host, c.host);
      EXPECT_EQ(parsed->display, c.display);
    }
  }
}

TEST(DisplayProblem, AHeadlessPlatformCountsOnlyWhereAllowed) {
  using std::chrono::milliseconds;
  for (const char* platform : {"offscreen", "minimal:enable_fonts"}) {
    SCOPED_TRACE(platform);
    const ScopedEnvironment environment("QT_QPA_PLATFORM", platform);
    EXPECT_EQ(DisplayProblem(milliseconds(0), true), std::nullopt);
    const std::optional<std::string> problem = DisplayProblem(milliseconds(0), false);
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find("shows no window"), std::string::npos) << *problem;
  }
}

}  // namespace
}  // namespace velatrix
