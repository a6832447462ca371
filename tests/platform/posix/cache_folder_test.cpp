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
    std::string file = Path("blocked");
    std::FILE* f = std::fopen(file.c_str(), "w");
    std::fclose(f);
    return file;
  }

  TempFolder folder_;
  fs::path root_ = folder_.path();
};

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
  const std::string elsewhere = Path("elsewhere");
  const std::string link = data + "/Kavo/HtmlCache";
  const auto linkTo = [&](const std::string& target) {
    fs::create_directories(data + "/Kavo");
    fs::create_directory_symlink(target, link);
  };
  const struct {
    const char* row;
    std::function<void()> place;
    std::string said;
  } cases[] = {
      {"a link to a folder others may write in",
       [&] {
         fs::create_directories(elsewhere);
         fs::permissions(elsewhere, fs::perms::all);
         linkTo(elsewhere);
       },
       link + " is a link, and others may write in " + elsewhere},
      {"a link to a folder below one others may write in",
       [&] {
         fs::create_directories(elsewhere + "/mine");
         fs::permissions(elsewhere + "/mine", fs::perms::owner_all);
         fs::permissions(elsewhere, fs::perms::all);
         linkTo(elsewhere + "/mine");
       },
       link + " is a link, and others may write in " + elsewhere},
      {"a link to a file",
       [&] {
         std::fclose(std::fopen(elsewhere.c_str(), "w"));
         linkTo(elsewhere);
       },
       link + " is a link, and " + elsewhere + " is not a folder"},
      {"a link that leads nowhere", [&] { linkTo(elsewhere + "/missing"); },
       link + " is a link that leads nowhere"},
      {"a link in a loop",
       [&] {
         linkTo(data + "/Kavo/loop");
         fs::create_directory_symlink(link, data + "/Kavo/loop");
       },
       link + " is a link in a loop"},
      {"a folder others may write in",
       [&] {
         fs::create_directories(data + "/Kavo/HtmlCache/velatrix");
         fs::permissions(data + "/Kavo", fs::perms::others_write, fs::perm_options::add);
       },
       "others may write in " + data + "/Kavo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    fs::remove_all(data);
    fs::remove_all(elsewhere);
    c.place();
    const CacheFolder folder = EnsureCacheFolder(data, "velatrix", drives);
    EXPECT_EQ(folder.path, Path("c") + "/Kavo/HtmlCache/");
    EXPECT_EQ(folder.passedOver, c.said);
    EXPECT_FALSE(fs::exists(elsewhere + "/missing")) << "nothing made where a link points";
  }
  fs::remove_all(data);
  EXPECT_EQ(EnsureCacheFolder(data, "velatrix", drives).passedOver, "");
  // Another user's folder, and a link to one, where this test can make one.
  if (getuid() == 0) {
    fs::create_directories(elsewhere);
    ASSERT_EQ(chown(elsewhere.c_str(), 65534, 65534), 0);
    fs::remove_all(data);
    linkTo(elsewhere);
    EXPECT_EQ(EnsureCacheFolder(data, "velatrix", drives).passedOver,
              link + " is a link, and " + elsewhere + " belongs to another user");
    fs::remove_all(data);
    fs::create_directories(data + "/Kavo");
    ASSERT_EQ(chown((data + "/Kavo").c_str(), 65534, 65534), 0);
    EXPECT_NE(EnsureCacheFolder(data, "velatrix", drives).passedOver.find("another user"),
              std::string::npos);
  }
}

TEST_F(CacheFolderTest, ALinkToAFolderOfTheUsersOwnIsFollowed) {
  const DriveMap drives = DriveMap::Parse("c=" + Path("c"));
  const std::string data = Path("data");
  // The temporary folder's kind: everyone may write in it, but nobody may move what is not theirs.
  const std::string sticky = Path("sticky");
  fs::create_directory(sticky);
  fs::permissions(sticky, fs::perms::all | fs::perms::sticky_bit);
  const struct {
    const char* row;
    std::string linked;  // the folder below the data folder that is a link
    std::string target;
  } cases[] = {
      {"Kavo", "Kavo", Path("mine")},
      {"HtmlCache", "Kavo/HtmlCache", Path("mine")},
      {"the executable's folder", "Kavo/HtmlCache/velatrix", Path("mine")},
      {"into a sticky folder", "Kavo", sticky + "/mine"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    fs::remove_all(data);
    fs::remove_all(c.target);
    fs::create_directories(fs::path(data + "/" + c.linked).parent_path());
    fs::create_directory(c.target);
    fs::permissions(c.target, fs::perms::owner_all);
    // Through a second link: the engine gets the folder at the end.
    fs::create_directory_symlink(c.target, Path("via"));
    fs::create_directory_symlink(Path("via"), data + "/" + c.linked);
    const std::string below = std::string("Kavo/HtmlCache/velatrix").substr(c.linked.size());
    const CacheFolder folder = EnsureCacheFolder(data, "velatrix", drives);
    EXPECT_EQ(folder.passedOver, "");
    EXPECT_EQ(folder.path, c.target + below + "/");
    EXPECT_EQ(fs::status(folder.path).permissions(), fs::perms::owner_all);
    EXPECT_TRUE(fs::is_symlink(data + "/" + c.linked));
    fs::remove(Path("via"));
  }
}

TEST_F(CacheFolderTest, TheFoldersMadeForTheFallbacksAreTheUsersAlone) {
  const mode_t umaskBefore = umask(022);
  const std::string blocked = Blocked();
  const DriveMap drives = DriveMap::Parse("c=" + Path("c") + ";d=" + Path("d"));
  EXPECT_EQ(EnsureCacheFolder(blocked, "velatrix", drives).path, Path("c") + "/Kavo/HtmlCache/");
  for (const char* made : {"c", "c/Kavo", "c/Kavo/HtmlCache"}) {
    EXPECT_EQ(fs::status(Path(made)).permissions(), fs::perms::owner_all) << made;
  }
  EXPECT_EQ(EnsureCacheFolder(Path("data/deep"), "velatrix", drives).path,
            Path("data/deep") + "/Kavo/HtmlCache/velatrix/");
  for (const char* made : {"data", "data/deep"}) {
    EXPECT_EQ(fs::status(Path(made)).permissions(), fs::perms::owner_all) << made;
  }
  // One made before, readable by others, becomes the user's alone; one others may write in is
  // passed over, and where the last one is, nothing is used.
  fs::permissions(Path("c/Kavo/HtmlCache"), fs::perms::group_read | fs::perms::others_read,
                  fs::perm_options::add);
  EnsureCacheFolder(blocked, "velatrix", drives);
  EXPECT_EQ(fs::status(Path("c/Kavo/HtmlCache")).permissions(), fs::perms::owner_all);
  fs::permissions(Path("c/Kavo/HtmlCache"), fs::perms::others_write, fs::perm_options::add);
  CacheFolder folder = EnsureCacheFolder(blocked, "velatrix", drives);
  EXPECT_EQ(folder.path, Path("d") + "/Kavo/HtmlCache/");
  EXPECT_EQ(folder.passedOver,
            "cannot make " + blocked + "; others may write in " + Path("c") + "/Kavo/HtmlCache");
  fs::permissions(Path("d/Kavo"), fs::perms::others_write, fs::perm_options::add);
  folder = EnsureCacheFolder(blocked, "velatrix", drives);
  EXPECT_EQ(folder.path, "");
  EXPECT_NE(folder.passedOver.find("others may write in " + Path("d") + "/Kavo"), std::string::npos)
      << folder.passedOver;
  umask(umaskBefore);
}

}  // namespace
}  // namespace velatrix
