#include "app/engine.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QWebEngineProfile>

#include "support/test_profile.h"

namespace velatrix {
namespace {

TEST(Engine, StartsTheProfileWithTheSettings) {
  QWebEngineProfile* const profile = TestProfile();
  EXPECT_EQ(profile->httpUserAgent(), QStringLiteral("Vemtu"));
  EXPECT_EQ(profile->httpAcceptLanguage(), QStringLiteral("zh-CN"));
  EXPECT_FALSE(profile->isOffTheRecord());
  EXPECT_EQ(QDir::cleanPath(profile->persistentStoragePath()),
            QDir::cleanPath(qEnvironmentVariable("XDG_DATA_HOME") + "/cache"));
  EXPECT_EQ(profile->persistentStoragePath(), profile->cachePath());
}

}  // namespace
}  // namespace velatrix
