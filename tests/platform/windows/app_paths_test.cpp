#include "platform/app_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/path_names.h"
#include "support/temp_folder.h"
#include "support/utf8_path.h"

namespace velatrix {
namespace {

namespace fs = std::filesystem;

TEST(ApplicationDataFolder, IsTheRoamingFolderOfTheProfile) {
  const std::string folder = ApplicationDataFolder();
  EXPECT_TRUE(folder.ends_with("\\AppData\\Roaming")) << folder;
  EXPECT_TRUE(fs::is_directory(FromUtf8(folder))) << folder;
  EXPECT_EQ(folder.find('/'), std::string::npos) << folder;
}

TEST(ExecutableFileName, KeepsItsExtension) {
  EXPECT_EQ(ExecutableFileName(), "velatrix_platform_tests.exe");
}

TEST(EnsureFolder, TakesEitherSeparator) {
  TempFolder folder;
  const std::string mixed = Utf8(folder.path()) + Utf8Text(u8"\\一/二\\三/");
  EXPECT_TRUE(EnsureFolder(mixed));
  EXPECT_TRUE(
      fs::is_directory(folder.path() / fs::path(u8"一") / fs::path(u8"二") / fs::path(u8"三")));
  EXPECT_EQ(PathSeparator(), '\\');
}

}  // namespace
}  // namespace velatrix
