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

TEST(EngineSettings, TheUsersSwitchesComeFirstAndOursWin) {
  const EngineSettings settings;
  std::string ours;
  for (const std::string& s : ChromiumSwitches(settings)) {
    ours += (ours.empty() ? "" : " ") + s;
  }
  struct Case {
    std::string_view user;
    std::string expected;
  };
  const Case cases[] = {
      {"", ours},
      {"--ignore-gpu-blocklist", "--ignore-gpu-blocklist " + ours},
      // Chromium takes the last of a repeated switch: the user's language yields to the setting.
      {"--lang=de  --enable-logging ", "--lang=de --enable-logging " + ours},
      // Remote debugging is the settings' alone, however the switch is spelt.
      {"--remote-debugging-port=0.0.0.0:9222 -remote-debugging-address=0.0.0.0 --x", "--x " + ours},
      {"\"--remote-debugging-port=9222\" --remote\"-debugging-port=1\"", ours},
      // Quotes group as the engine reads them; an open quote of the user's takes none of ours.
      {"--user-agent=\"a b\" c", "\"--user-agent=a b\" c " + ours},
      {"--x=\"open", "--x=open " + ours},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChromiumCommandLine(settings, c.user), c.expected) << c.user;
  }
}

TEST(EngineSettings, RemoteDebuggingListensOnLoopbackOnly) {
  EngineSettings settings;
  EXPECT_EQ(RemoteDebuggingAddress(settings), "");
  settings.remoteDebuggingPort = kRemoteDebuggingPort;
  EXPECT_EQ(RemoteDebuggingAddress(settings), "127.0.0.1:8000");
}

}  // namespace
}  // namespace velatrix
