#include "platform/app_paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/posix/user_folders.h"
#include "support/scoped_environment.h"
#include "support/temp_folder.h"

namespace velatrix {
namespace {

namespace fs = std::filesystem;

TEST(ApplicationDataFolder, FollowsTheUsersFoldersAndNeverTheRoot) {
  TempFolder folder;
  const std::string temporary = folder.path().string();
  const std::string own = temporary + "/velatrix-" + std::to_string(getuid());
  struct Case {
    const char* name;
    std::optional<std::string> data, home, cache;
    std::string expected;
  };
  const Case cases[] = {
      {"data home", "/d", "/h", "/c", "/d"},
      {"home", std::nullopt, "/h", "/c", "/h/.local/share"},
      {"relative data home", "d", "/h", std::nullopt, "/h/.local/share"},
      {"no home: cache home", std::nullopt, std::nullopt, "/c", "/c"},
      {"no home, no cache home", std::nullopt, std::nullopt, std::nullopt, own},
      {"empty home", std::nullopt, "", "", own},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedEnvironment environment({{"XDG_DATA_HOME", c.data},
                                         {"HOME", c.home},
                                         {"XDG_CACHE_HOME", c.cache},
                                         {"TMPDIR", temporary}});
    EXPECT_EQ(ApplicationDataFolder(), c.expected);
  }
  struct stat status {};
  ASSERT_EQ(::stat(own.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700U);
  {
    const ScopedEnvironment runtime({{"XDG_RUNTIME_DIR", "/run/user/7"}, {"TMPDIR", temporary}});
    EXPECT_EQ(RuntimeFolder(), "/run/user/7");
  }
  {
    const ScopedEnvironment runtime({{"XDG_RUNTIME_DIR", std::nullopt}, {"TMPDIR", temporary}});
    EXPECT_EQ(RuntimeFolder(), own) << "the user's own temporary folder";
  }

  // Someone took the name: a fresh folder of a name nobody can guess.
  fs::remove(own);
  fs::create_directory_symlink(temporary, own);
  const ScopedEnvironment homeless({{"XDG_DATA_HOME", std::nullopt},
                                    {"HOME", std::nullopt},
                                    {"XDG_CACHE_HOME", std::nullopt},
                                    {"TMPDIR", temporary}});
  const std::string fresh = ApplicationDataFolder();
  EXPECT_TRUE(fresh.starts_with(own + "-")) << fresh;
  ASSERT_EQ(::lstat(fresh.c_str(), &status), 0);
  EXPECT_TRUE(S_ISDIR(status.st_mode));
  EXPECT_EQ(status.st_mode & 0777, 0700U);
}

TEST(ForgetRelativeBaseFolders, KeepsOnlyAbsolutePaths) {
  const std::map<std::string, std::optional<std::string>> given = {
      {"XDG_DATA_HOME", "data"}, {"XDG_CONFIG_HOME", "/config"}, {"XDG_STATE_HOME", "~/state"},
      {"XDG_CACHE_HOME", ""},    {"XDG_RUNTIME_DIR", "./run"},   {"HOME", "home"},
      {"TMPDIR", "/elsewhere"}};
  const ScopedEnvironment environment(given);
  ForgetRelativeBaseFolders();
  const std::map<std::string, const char*> kept = {
      {"XDG_DATA_HOME", nullptr},  {"XDG_CONFIG_HOME", "/config"}, {"XDG_STATE_HOME", nullptr},
      {"XDG_CACHE_HOME", nullptr}, {"XDG_RUNTIME_DIR", nullptr},   {"HOME", "home"},
      {"TMPDIR", "/elsewhere"}};
  for (const auto& [name, value] : kept) {
    const char* now = std::getenv(name.c_str());
    EXPECT_EQ(now != nullptr ? std::optional<std::string>(now) : std::nullopt,
              value != nullptr ? std::optional<std::string>(value) : std::nullopt)
        << name;
  }
}

TEST(PrivateFolderIn, RefusesWhatSomeoneElseMayHavePlaced) {
  TempFolder folder;
  const fs::path& root = folder.path();
  fs::create_directory(root / "target");
  fs::create_directory_symlink(root / "target", root / "link");
  fs::create_directory(root / "open");
  fs::permissions(root / "open", fs::perms::all);
  fs::create_directory(root / "readable");
  fs::permissions(root / "readable",
                  fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
  std::FILE* file = std::fopen((root / "file").c_str(), "w");
  std::fclose(file);

  EXPECT_EQ(PrivateFolderIn(root.string(), "new"), (root / "new").string());
  EXPECT_EQ(PrivateFolderIn(root.string(), "new"), (root / "new").string()) << "again";
  EXPECT_EQ(PrivateFolderIn(root.string(), "link"), "");
  EXPECT_EQ(PrivateFolderIn(root.string(), "open"), "");
  EXPECT_EQ(PrivateFolderIn(root.string(), "readable"), "");
  EXPECT_EQ(PrivateFolderIn(root.string(), "file"), "");
  EXPECT_EQ(PrivateFolderIn((root / "missing").string(), "new"), "");
}

}  // namespace
}  // namespace velatrix
