#include "platform/drive_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/path_names.h"

namespace velatrix {
namespace {

// A drive's folder as the launcher gave it, and names below it as the system joins them ("/"
// on POSIX, "\" on Windows).
std::string Below(std::string folder, std::string names) {
  std::replace(names.begin(), names.end(), '/', PathSeparator());
  return folder + names;
}

TEST(DriveMap, MapsWindowsPathsIntoTheDrivesFolder) {
  const DriveMap drives = DriveMap::Parse("c=/srv/site;D=/mnt/data/;bad;=x;e=");
  const struct {
    std::u16string path;
    std::optional<std::string> expected;
  } cases[] = {
      {u"c:\\docs\\a.txt", Below("/srv/site", "/docs/a.txt")},
      {u"C:\\docs\\", Below("/srv/site", "/docs/")},
      {u"c:", "/srv/site"},
      {u"c:\\", Below("/srv/site", "/")},
      {u"d:\\x", Below("/mnt/data/", "x")},
      {u"c:/a//b/./c", Below("/srv/site", "/a/b/c")},
      // ".." never climbs above the drive's folder.
      {u"c:\\..\\x", Below("/srv/site", "/x")},
      {u"c:\\a\\..\\..\\..\\etc\\passwd", Below("/srv/site", "/etc/passwd")},
      {u"c:\\a\\b\\..\\c", Below("/srv/site", "/a/c")},
      {u"c:\\示例", Below("/srv/site", "/示例")},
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
      {"a file", u"c:\\docs\\a.txt", Below("/srv/site", "/docs/a.txt"), "/srv/site", false, false},
      {"the drive", u"C:", "/srv/site", "/srv/site", true, false},
      {"the drive's root", u"c:\\", Below("/srv/site", "/"), "/srv/site", true, false},
      {"above the root", u"c:\\docs\\..\\..", "/srv/site", "/srv/site", true, false},
      {"a hidden file", u"c:\\docs\\.key", Below("/srv/site", "/docs/.key"), "/srv/site", false,
       true},
      {"a hidden folder", u"c:/.git/config", Below("/srv/site", "/.git/config"), "/srv/site", false,
       true},
      {"a hidden name left", u"c:\\.git\\..\\a", Below("/srv/site", "/a"), "/srv/site", false,
       false},
      {"a drive in a hidden folder", u"h:\\ui", Below("/srv/.app", "/ui"), "/srv/.app", false,
       false},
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

}  // namespace
}  // namespace velatrix
