#include "platform/drive_map.h"

#include <gtest/gtest.h>

namespace velatrix {
namespace {

TEST(WindowsDriveMap, ByDefaultEveryDriveLetterIsTheSystemsDrive) {
  const DriveMap drives = DriveMap::FromSetting(nullptr);
  EXPECT_FALSE(drives.ChosenByLauncher());
  const struct {
    std::u16string path;
    std::optional<std::string> expected;
  } cases[] = {
      {u"c:\\docs\\a.txt", "C:\\docs\\a.txt"},
      {u"C:/docs//b/./c", "C:\\docs\\b\\c"},
      {u"c:", "C:\\"},
      {u"c:\\", "C:\\"},
      {u"D:\\x\\", "D:\\x\\"},
      {u"z:\\tmp\\..\\..\\etc", "Z:\\etc"},
      {u"q:\\示例", "Q:\\示例"},
      {u"cd:\\x", std::nullopt},
      {u"1:\\x", std::nullopt},
      {u":\\x", std::nullopt},
      {std::u16string(u"c:\\a\0b", 6), std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(drives.ToFileSystemPath(c.path), c.expected);
  }
  const std::optional<DrivePath> root = drives.Locate(u"c:\\windows\\..");
  ASSERT_TRUE(root.has_value());
  EXPECT_TRUE(root->driveRoot);
  EXPECT_EQ(root->driveFolder, "C:\\");
}

TEST(WindowsDriveMap, TheLaunchersFoldersAreJoinedWithBackslashes) {
  const DriveMap drives = DriveMap::FromSetting("c=Z:\\srv\\site;d=/mnt/data/");
  EXPECT_TRUE(drives.ChosenByLauncher());
  EXPECT_EQ(drives.ToFileSystemPath(u"c:/docs/a.txt"), "Z:\\srv\\site\\docs\\a.txt");
  EXPECT_EQ(drives.ToFileSystemPath(u"d:\\x"), "/mnt/data/x");
  EXPECT_EQ(drives.ToFileSystemPath(u"e:\\x"), std::nullopt);
}

}  // namespace
}  // namespace velatrix
