#include "app/local_fetch.h"

#include <gtest/gtest.h>

#include <QtGlobal>
#include <string>

#include "scheme/worker_script.h"

namespace velatrix {
namespace {

TEST(LocalFetchScript, HoldsTheLargestWorkerScriptAsANumber) {
  const std::string script = LocalFetchScript();
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
  // The engine serves fetch() of local1 itself.
  EXPECT_TRUE(script.empty());
#else
  const std::string limit = "largestScript = " + std::to_string(kLargestWorkerScript) + ";";
  EXPECT_NE(script.find(limit), std::string::npos);
  EXPECT_EQ(script.find("LARGEST_SCRIPT"), std::string::npos);
#endif
}

}  // namespace
}  // namespace velatrix
