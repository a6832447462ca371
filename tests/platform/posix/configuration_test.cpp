#include "platform/configuration.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/scoped_environment.h"

namespace velatrix {
namespace {

TEST(Configuration, TheDrivesAreTheLaunchersOrTheWholeDisk) {
  {
    const ScopedEnvironment drives("VELATRIX_DRIVES", nullptr);
    const Configuration configuration = ReadConfiguration();
    EXPECT_FALSE(configuration.drives.Setting().has_value());
    EXPECT_FALSE(configuration.drives.ChosenByLauncher());
    EXPECT_EQ(configuration.drives.ToFileSystemPath(u"c:\\etc\\hosts"), "/etc/hosts");
  }
  const ScopedEnvironment drives("VELATRIX_DRIVES", "c=/srv/site;d=/mnt/data");
  const Configuration configuration = ReadConfiguration();
  EXPECT_EQ(configuration.drives.Setting(), "c=/srv/site;d=/mnt/data");
  EXPECT_TRUE(configuration.drives.ChosenByLauncher());
  EXPECT_EQ(configuration.drives.ToFileSystemPath(u"d:\\a.txt"), "/mnt/data/a.txt");
  // Set but empty: the launcher chose no drive at all.
  const ScopedEnvironment none("VELATRIX_DRIVES", "");
  EXPECT_TRUE(ReadConfiguration().drives.ChosenByLauncher());
  EXPECT_EQ(ReadConfiguration().drives.ToFileSystemPath(u"c:\\etc\\hosts"), std::nullopt);
}

TEST(Configuration, TheSandboxSwitchCountsWhenSetAtAll) {
  {
    const ScopedEnvironment sandbox("QTWEBENGINE_DISABLE_SANDBOX", nullptr);
    EXPECT_FALSE(ReadConfiguration().sandboxDisabled);
  }
  const ScopedEnvironment sandbox("QTWEBENGINE_DISABLE_SANDBOX", "");
  EXPECT_TRUE(ReadConfiguration().sandboxDisabled);
}

}  // namespace
}  // namespace velatrix
