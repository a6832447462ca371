#include "platform/drive_map.h"

#include <gtest/gtest.h>

namespace velatrix {
namespace {

TEST(DriveMap, MapsWindowsPathsIntoTheDrivesFolder) {
  const DriveMap drives = DriveMap::Parse("c=/srv/site;D=/mnt/data/;bad;=x;e=");
  const struct {
    std::u16string path;
    std::optional<std::string> expected;
  } cases[] = {
      {u"c:\\docs\\a.txt", "/srv/site/docs/a.txt"},
      {u"C:\\docs\\", "/srv/site/docs/"},
      {u"c:", "/srv/site"},
      {u"c:\\", "/srv/site/"},
      {u"d:\\x", "/mnt/data/x"},
      {u"c:/a//b/./c", "/srv/site/a/b/c"},
      // ".." never climbs above the drive's folder.
      {u"c:\\..\\x", "/srv/site/x"},
      {u"c:\\a\\..\\..\\..\\etc\\passwd", "/srv/site/etc/passwd"},
      {u"c:\\a\\b\\..\\c", "/srv/site/a/c"},
      {u"c:\\示例", "/srv/site/示例"},
      {u"e:\\x", std::nullopt},
      {u"z:\\x", std::nullopt},
      {u"no drive", std::nullopt},
      {std::u16string(u"c:\\a\0b", 6), std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(drives.ToFileSystemPath(c.path), c.expected);
  }
}

TEST(DriveMap, LocatesAPathOnceWithAllItsRequestNeeds) {
  const DriveMap drives = DriveMap::Parse("c=/srv/site;h=/srv/.app");
  const struct {
    const char* name;
    std::u16string path;
    std::string fileSystemPath;
    std::string driveFolder;
    bool driveRoot;
    bool hiddenName;
  } cases[] = {
      {"a file", u"c:\\docs\\a.txt", "/srv/site/docs/a.txt", "/srv/site", false, false},
      {"the drive", u"C:", "/srv/site", "/srv/site", true, false},
      {"the drive's root", u"c:\\", "/srv/site/", "/srv/site", true, false},
      {"above the root", u"c:\\docs\\..\\..", "/srv/site", "/srv/site", true, false},
      {"a hidden file", u"c:\\docs\\.key", "/srv/site/docs/.key", "/srv/site", false, true},
      {"a hidden folder", u"c:/.git/config", "/srv/site/.git/config", "/srv/site", false, true},
      {"a hidden name left", u"c:\\.git\\..\\a", "/srv/site/a", "/srv/site", false, false},
      {"a drive in a hidden folder", u"h:\\ui", "/srv/.app/ui", "/srv/.app", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<DrivePath> place = drives.Locate(c.path);
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(place->windowsPath, c.path);
    EXPECT_EQ(place->fileSystemPath, c.fileSystemPath);
    EXPECT_EQ(place->driveFolder, c.driveFolder);
    EXPECT_EQ(place->driveRoot, c.driveRoot);
    EXPECT_EQ(place->hiddenName, c.hiddenName);
  }
  EXPECT_FALSE(drives.Locate(u"z:\\x").has_value());
  EXPECT_FALSE(drives.Locate(std::u16string(u"c:\\a\0b", 6)).has_value());
}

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
