#include "platform/app_paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/cache_folder.h"
#include "platform/path_names.h"
#include "support/temp_folder.h"
#include "support/utf8_path.h"

namespace velatrix {
namespace {

namespace fs = std::filesystem;

TEST(EnsureFolder, MakesEveryMissingParent) {
  TempFolder folder;
  const fs::path deep = folder.path() / "a" / "b" / fs::path(u8"缓存 文件夹") / "c";
  EXPECT_TRUE(EnsureFolder(Utf8(deep)));
  EXPECT_TRUE(fs::is_directory(deep));
  EXPECT_TRUE(EnsureFolder(Utf8(deep))) << "again";
  EXPECT_TRUE(EnsureFolder(Utf8(deep) + PathSeparator())) << "with a separator at its end";

  std::fclose(std::fopen(Utf8(folder.path() / "file").c_str(), "w"));
  EXPECT_FALSE(EnsureFolder(Utf8(folder.path() / "file")));
  EXPECT_FALSE(EnsureFolder(Utf8(folder.path() / "file" / "below")));
  EXPECT_FALSE(EnsureFolder(""));
}

TEST(OwnFolderProblem, MakesTheFolderOrSaysWhatStandsThere) {
  TempFolder folder;
  const std::string made = Utf8(folder.path() / fs::path(u8"数据"));
  EXPECT_EQ(OwnFolderProblem(made, OthersMayNot::kEnter), "");
  EXPECT_TRUE(fs::is_directory(FromUtf8(made)));
  EXPECT_EQ(OwnFolderProblem(made, OthersMayNot::kWrite), "") << "again";

  const std::string file = Utf8(folder.path() / "file");
  std::fclose(std::fopen(file.c_str(), "w"));
  const OwnFolder notAFolder = OwnFolderThroughLink(file, OthersMayNot::kWrite);
  EXPECT_EQ(notAFolder.problem, file + " is not a folder");
  EXPECT_EQ(notAFolder.path, "");
  EXPECT_TRUE(notAFolder.occupied);

  const std::string orphan = Utf8(folder.path() / "missing" / "below");
  const OwnFolder nowhere = OwnFolderThroughLink(orphan, OthersMayNot::kWrite);
  EXPECT_EQ(nowhere.problem, "cannot make " + orphan);
  EXPECT_FALSE(nowhere.occupied);
}

TEST(ExecutableFileName, IsThisProgramsOwnName) {
  const std::string name = ExecutableFileName();
  EXPECT_EQ(NameWithoutLastExtension(name), "velatrix_platform_tests") << name;
  EXPECT_EQ(name.find_first_of("/\\"), std::string::npos) << name;
}

}  // namespace
}  // namespace velatrix
