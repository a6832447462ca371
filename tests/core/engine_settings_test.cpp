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
  // A cross-site frame gets a renderer of its own.
  EXPECT_TRUE(Has(switches, "--site-per-process"));
  EXPECT_FALSE(Has(switches, "--js-flags=--jitless"));
  settings.locale = "de";
  settings.javascriptJit = false;
  switches = ChromiumSwitches(settings);
  EXPECT_TRUE(Has(switches, "--lang=de"));
  EXPECT_TRUE(Has(switches, "--js-flags=--jitless"));
}

TEST(EngineSettings, WithoutTheJitTheUsersV8FlagsGoInFrontOfJitless) {
  EngineSettings settings;
  const auto ends = [](const std::string& line, std::string_view end) {
    return line.ends_with(end) ? testing::AssertionSuccess() : testing::AssertionFailure() << line;
  };
  // With the JIT the user's V8 flags stay as they are.
  EXPECT_TRUE(ChromiumCommandLine(settings, "--js-flags=--expose-gc")
                  .starts_with("--js-flags=--expose-gc "));
  settings.javascriptJit = false;
  struct Case {
    std::string_view user;
    std::string_view end;
  };
  const Case cases[] = {
      {"", " --site-per-process --js-flags=--jitless"},
      {"--x", " --js-flags=--jitless"},
      // The user's last --js-flags is the one Chromium would have taken; a later V8 flag wins.
      {"--js-flags=--a -js-flags=\"--expose-gc --no-jitless\" --x",
       " \"--js-flags=--expose-gc --no-jitless --jitless\""},
      {"--js-flags=", " --js-flags=--jitless"},
  };
  for (const Case& c : cases) {
    const std::string line = ChromiumCommandLine(settings, c.user);
    EXPECT_TRUE(ends(line, c.end)) << c.user;
    EXPECT_EQ(line.find("js-flags"), line.rfind("js-flags")) << line;
  }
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
