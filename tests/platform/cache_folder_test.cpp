#include "platform/cache_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "support/temp_folder.h"

namespace velatrix {
namespace {

namespace fs = std::filesystem;

class CacheFolderTest : public ::testing::Test {
 protected:
  [[nodiscard]] std::string Path(const std::string& name) const { return (root_ / name).string(); }
  // A file where a folder is wanted: its children can never be created, even by root.
  [[nodiscard]] std::string Blocked() const {
    const std::string file = Path("blocked");
    std::FILE* f = std::fopen(file.c_str(), "w");
    std::fclose(f);
    return file;
  }

  TempFolder folder_;
  fs::path root_ = folder_.path();
};

TEST(NameWithoutLastExtension, DropsOnlyTheLastExtension) {
  EXPECT_EQ(NameWithoutLastExtension("preview.exe"), "preview");
  EXPECT_EQ(NameWithoutLastExtension("a.b.exe"), "a.b");
  EXPECT_EQ(NameWithoutLastExtension("velatrix"), "velatrix");
  EXPECT_EQ(NameWithoutLastExtension(".hidden"), "");
}

TEST_F(CacheFolderTest, WithoutADataFolderNothingStartsAtTheRoot) {
  const DriveMap drives = DriveMap::Parse("c=" + Path("c"));
  EXPECT_EQ(EnsureCacheFolder("", "velatrix", drives).path, Path("c") + "/Kavo/HtmlCache/");
}

TEST_F(CacheFolderTest, EachExecutableNameGetsItsOwnFolder) {
  const DriveMap drives = DriveMap::Parse("c=" + Path("c"));
  const std::string first = EnsureCacheFolder(Path("data"), "velatrix", drives).path;
  const std::string renamed = EnsureCacheFolder(Path("data"), "preview.exe", drives).path;
  EXPECT_EQ(first, Path("data") + "/Kavo/HtmlCache/velatrix/");
  EXPECT_EQ(renamed, Path("data") + "/Kavo/HtmlCache/preview/");
  EXPECT_TRUE(fs::is_directory(first));
  EXPECT_TRUE(fs::is_directory(renamed));
  // Asking again finds the folder that is there.
  EXPECT_EQ(EnsureCacheFolder(Path("data"), "velatrix", drives).path, first);
  // The pages' storage, cookies among it, is the user's alone, also where it was not before.
  EXPECT_EQ(fs::status(first).permissions(), fs::perms::owner_all);
  fs::permissions(first,
                  fs::perms::group_read | fs::perms::others_read | fs::perms::group_exec |
                      fs::perms::others_exec,
                  fs::perm_options::add);
  EnsureCacheFolder(Path("data"), "velatrix", drives);
  EXPECT_EQ(fs::status(first).permissions(), fs::perms::owner_all);
}

TEST_F(CacheFolderTest, FallsBackToDriveCThenDriveD) {
  const std::string blocked = Blocked();
  const DriveMap both = DriveMap::Parse("c=" + Path("c") + ";d=" + Path("d"));
  EXPECT_EQ(EnsureCacheFolder(blocked, "velatrix", both).path, Path("c") + "/Kavo/HtmlCache/");
  EXPECT_TRUE(fs::is_directory(Path("c") + "/Kavo/HtmlCache"));

  const DriveMap blockedC = DriveMap::Parse("c=" + blocked + ";d=" + Path("d"));
  EXPECT_EQ(EnsureCacheFolder(blocked, "velatrix", blockedC).path, Path("d") + "/Kavo/HtmlCache/");
  EXPECT_TRUE(fs::is_directory(Path("d") + "/Kavo/HtmlCache"));

  // The last fallback is taken without a check; without a drive D there is no path at all.
  const DriveMap noD = DriveMap::Parse("c=" + blocked);
  EXPECT_EQ(EnsureCacheFolder(blocked, "velatrix", noD).path, "");
  const DriveMap blockedD = DriveMap::Parse("c=" + blocked + ";d=" + blocked);
  EXPECT_EQ(EnsureCacheFolder(blocked, "velatrix", blockedD).path, blocked + "/Kavo/HtmlCache/");
}

TEST_F(CacheFolderTest, AFolderOthersCouldReachIsPassedOver) {
  const DriveMap drives = DriveMap::Parse("c=" + Path("c"));
  const std::string data = Path("data");
  const struct {
    const char* row;
    std::function<void()> place;
    const char* said;
  } cases[] = {
      {"a link",
       [&] {
         fs::create_directories(Path("elsewhere"));
         fs::create_directories(data + "/Kavo");
         fs::create_directory_symlink(Path("elsewhere"), data + "/Kavo/HtmlCache");
       },
       "/Kavo/HtmlCache is a link"},
      {"a folder others may write in",
       [&] {
         fs::create_directories(data + "/Kavo/HtmlCache/velatrix");
         fs::permissions(data + "/Kavo", fs::perms::others_write, fs::perm_options::add);
       },
       "others may write in "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    fs::remove_all(data);
    c.place();
    const CacheFolder folder = EnsureCacheFolder(data, "velatrix", drives);
    EXPECT_EQ(folder.path, Path("c") + "/Kavo/HtmlCache/");
    EXPECT_NE(folder.passedOver.find(c.said), std::string::npos) << folder.passedOver;
  }
  fs::remove_all(data);
  EXPECT_EQ(EnsureCacheFolder(data, "velatrix", drives).passedOver, "");
  // Another user's folder, where this test can make one.
  if (getuid() == 0) {
    fs::create_directories(data + "/Kavo");
    ASSERT_EQ(chown((data + "/Kavo").c_str(), 65534, 65534), 0);
    EXPECT_NE(EnsureCacheFolder(data, "velatrix", drives).passedOver.find("another user"),
              std::string::npos);
  }
}

}  // namespace
}  // namespace velatrix
