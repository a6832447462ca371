#include <gtest/gtest.h>

#include <QVersionNumber>

#include "app/engine.h"

namespace velatrix {
namespace {

TEST(EngineVersion, AnyLaterMinorOfTheMajorBuiltAgainstFits) {
  struct Case {
    const char* built;
    const char* running;
    bool fits;
  };
  const Case cases[] = {
      {"6.8.2", "6.8.2", true},   {"6.8.2", "6.8.0", true},  {"6.8.2", "6.10.2", true},
      {"6.4.2", "6.11.2", true},  {"6.8.2", "6.7.3", false}, {"6.8.2", "7.0.0", false},
      {"6.8.2", "5.15.2", false}, {"6.4.2", "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EngineVersionFits(QVersionNumber::fromString(QString::fromLatin1(c.built)),
                                QVersionNumber::fromString(QString::fromLatin1(c.running))),
              c.fits)
        << c.built << " built, " << c.running << " running";
  }
}

TEST(EngineVersion, TheRunningEngineFitsTheBuild) {
  EXPECT_EQ(EngineProblem(), std::nullopt);
  EXPECT_FALSE(RunningEngineVersion().isNull());
}

}  // namespace
}  // namespace velatrix
