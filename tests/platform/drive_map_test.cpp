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

TEST(DriveMap, DefaultsToTheRootAsDriveC) {
  const DriveMap drives = DriveMap::Parse("c=/");
  EXPECT_EQ(drives.ToFileSystemPath(u"C:\\Kavo\\HtmlCache\\"), "/Kavo/HtmlCache/");
  EXPECT_EQ(drives.ToFileSystemPath(u"D:\\Kavo\\HtmlCache\\"), std::nullopt);
}

}  // namespace
}  // namespace velatrix
