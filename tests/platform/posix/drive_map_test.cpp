#include "platform/drive_map.h"

#include <gtest/gtest.h>

namespace velatrix {
namespace {

TEST(DriveMap, DefaultsToTheRootAsDriveC) {
  const DriveMap drives = DriveMap::Parse("c=/");
  EXPECT_EQ(drives.ToFileSystemPath(u"C:\\Kavo\\HtmlCache\\"), "/Kavo/HtmlCache/");
  EXPECT_EQ(drives.ToFileSystemPath(u"D:\\Kavo\\HtmlCache\\"), std::nullopt);
}

TEST(DriveMap, WithoutASettingTheWholeDiskIsDriveC) {
  const DriveMap drives = DriveMap::FromSetting(nullptr);
  EXPECT_FALSE(drives.ChosenByLauncher());
  EXPECT_EQ(drives.ToFileSystemPath(u"c:\\etc\\hosts"), "/etc/hosts");
  EXPECT_EQ(drives.ToFileSystemPath(u"d:\\etc"), std::nullopt);
}

}  // namespace
}  // namespace velatrix
