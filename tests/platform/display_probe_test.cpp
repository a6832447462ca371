#include "platform/display_probe.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace velatrix
