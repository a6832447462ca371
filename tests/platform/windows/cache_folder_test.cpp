#include "platform/cache_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/app_paths.h"
#include "support/temp_folder.h"
#include "support/utf8_path.h"

namespace velatrix {
namespace {

namespace fs = std::filesystem;

TEST(EnsureCacheFolder, IsPerExecutableInTheRoamingFolder) {
  const std::string data = ApplicationDataFolder();
  const std::string expected = data + "\\Kavo\\HtmlCache\\velatrix_platform_tests\\";
  std::error_code error;
  const bool there = fs::exists(FromUtf8(expected), error);
  const CacheFolder folder =
      EnsureCacheFolder(data, ExecutableFileName(), DriveMap::Parse("c=" + data));
  EXPECT_EQ(folder.path, expected);
  EXPECT_EQ(folder.passedOver, "");
  EXPECT_TRUE(fs::is_directory(FromUtf8(expected)));
  if (!there) {
    fs::remove(FromUtf8(expected), error);
  }
}

TEST(EnsureCacheFolder, FallsBackBelowTheDrivesRoot) {
  TempFolder folder;
  const std::string blocked = Utf8(folder.path() / "blocked");
  std::fclose(std::fopen(blocked.c_str(), "w"));
  const std::string drive = Utf8(folder.path() / fs::path(u8"盘"));
  const CacheFolder cache =
      EnsureCacheFolder(blocked, "velatrix.exe", DriveMap::Parse("c=" + drive));
  EXPECT_EQ(cache.path, drive + "\\Kavo\\HtmlCache\\");
  EXPECT_EQ(cache.passedOver, "cannot make " + blocked);
  EXPECT_TRUE(fs::is_directory(FromUtf8(cache.path)));
}

}  // namespace
}  // namespace velatrix
