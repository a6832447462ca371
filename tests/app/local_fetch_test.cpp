#include "app/local_fetch.h"

#include <gtest/gtest.h>

#include <QVersionNumber>
#include <string>

#include "scheme/worker_script.h"

namespace velatrix {
namespace {

// What the program does for fetch() of local1 depends on the engine it runs on, not on the one it
// was built against: a build for Qt 6.4 may run on a newer engine.
TEST(LocalFetch, TheEngineServesFetchFromQt66OnAndTheScriptBefore) {
  for (const auto& [major, minor] : {std::pair{6, 4}, {6, 5}}) {
    const QVersionNumber engine(major, minor, 2);
    const std::string script = LocalFetchScript(engine);
    const std::string limit = "largestScript = " + std::to_string(kLargestWorkerScript) + ";";
    EXPECT_NE(script.find(limit), std::string::npos) << minor;
    EXPECT_EQ(script.find("LARGEST_SCRIPT"), std::string::npos) << minor;
    EXPECT_EQ(LocalFetchFlags(engine), QWebEngineUrlScheme::Flags()) << minor;
  }
  for (const int minor : {6, 8, 10, 11}) {
    const QVersionNumber engine(6, minor, 0);
    EXPECT_EQ(LocalFetchScript(engine), "") << minor;
    // The flag's value is the same in every engine that knows it.
    EXPECT_EQ(int(LocalFetchFlags(engine)), 0x100) << minor;
  }
}

}  // namespace
}  // namespace velatrix
