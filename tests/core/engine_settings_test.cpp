#include "core/engine_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace velatrix {
namespace {

bool Has(const std::vector<std::string>& switches, const std::string& value) {
  return std::find(switches.begin(), switches.end(), value) != switches.end();
}

TEST(EngineSettings, StartsFromTheCompiledInDefaults) {
  const EngineSettings settings;
  EXPECT_EQ(settings.userAgent, "Vemtu");
  EXPECT_EQ(settings.locale, "zh-CN");
  EXPECT_EQ(settings.remoteDebuggingPort, 0);
}

TEST(EngineSettings, BecomeTheEnginesSwitches) {
  EngineSettings settings;
  std::vector<std::string> switches = ChromiumSwitches(settings);
  EXPECT_TRUE(Has(switches, "--lang=zh-CN"));
  EXPECT_TRUE(Has(switches, "--disable-logging"));
  // Renderers in processes of their own, in the sandbox, with certificate errors refused.
  EXPECT_FALSE(Has(switches, "--single-process"));
  EXPECT_FALSE(Has(switches, "--no-sandbox"));
  EXPECT_FALSE(Has(switches, "--ignore-certificate-errors"));
  settings.locale = "de";
  EXPECT_TRUE(Has(ChromiumSwitches(settings), "--lang=de"));
}

TEST(EngineSettings, RemoteDebuggingListensOnLoopbackOnlyWhenSwitchedOn) {
  EngineSettings settings;
  EXPECT_EQ(RemoteDebuggingAddress(settings), "");
  settings.remoteDebuggingPort = 8000;
  EXPECT_EQ(RemoteDebuggingAddress(settings), "127.0.0.1:8000");

  for (const char* value : {"0", "true", "", " 1"}) {
    ::setenv("VELATRIX_REMOTE_DEBUGGING", value, 1);
    EXPECT_FALSE(RemoteDebuggingSwitchedOn()) << value;
  }
  ::setenv("VELATRIX_REMOTE_DEBUGGING", "1", 1);
  EXPECT_TRUE(RemoteDebuggingSwitchedOn());
  ::unsetenv("VELATRIX_REMOTE_DEBUGGING");
  EXPECT_FALSE(RemoteDebuggingSwitchedOn());
}

}  // namespace
}  // namespace velatrix
