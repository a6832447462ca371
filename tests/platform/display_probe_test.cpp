#include "platform/display_probe.h"

#include <gtest/gtest.h>

namespace velatrix {
namespace {

TEST(ParseXDisplayName, ReadsHostAndDisplay) {
  const struct {
    const char* name;
    bool valid;
    const char* host;
    int display;
  } cases[] = {
      {":0", true, "", 0},
      {":12.0", true, "", 12},
      {"unix:3", true, "unix", 3},
      {"localhost:10.0", true, "localhost", 10},
      {"[::1]:2", true, "[::1]", 2},
      {"", false, "", 0},
      {":", false, "", 0},
      {"0", false, "", 0},
      {":x", false, "", 0},
      {":-1", false, "", 0},
      {":99999999999", false, "", 0},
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

}  // namespace
}  // namespace velatrix
