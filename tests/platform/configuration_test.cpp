#include "platform/configuration.h"

#include <gtest/gtest.h>

#include "support/scoped_environment.h"

namespace velatrix {
namespace {

TEST(Configuration, SwitchesAreOnOnlyForExactlyOne) {
  const struct {
    const char* value;
    bool on;
  } cases[] = {{nullptr, false}, {"1", true},   {"0", false}, {"true", false},
               {"", false},      {" 1", false}, {"1 ", false}};
  for (const auto& c : cases) {
    const ScopedEnvironment debugging("VELATRIX_REMOTE_DEBUGGING", c.value);
    const ScopedEnvironment headless("VELATRIX_ALLOW_HEADLESS", c.value);
    const ScopedEnvironment jitless("VELATRIX_JITLESS", c.value);
    const Configuration configuration = ReadConfiguration();
    EXPECT_EQ(configuration.remoteDebugging, c.on) << (c.value ? c.value : "(unset)");
    EXPECT_EQ(configuration.allowHeadless, c.on) << (c.value ? c.value : "(unset)");
    EXPECT_EQ(configuration.javascriptJit, !c.on) << (c.value ? c.value : "(unset)");
  }
}

}  // namespace
}  // namespace velatrix
