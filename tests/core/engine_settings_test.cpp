#include "core/engine_settings.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace velatrix {
namespace {

bool Has(const std::vector<std::string>& switches, const std::string& value) {
  return std::find(switches.begin(), switches.end(), value) != switches.end();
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

TEST(EngineSettings, RemoteDebuggingListensOnLoopbackOnly) {
  EngineSettings settings;
  EXPECT_EQ(RemoteDebuggingAddress(settings), "");
  settings.remoteDebuggingPort = kRemoteDebuggingPort;
  EXPECT_EQ(RemoteDebuggingAddress(settings), "127.0.0.1:8000");
}

}  // namespace
}  // namespace velatrix
