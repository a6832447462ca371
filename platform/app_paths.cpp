#include "platform/app_paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace velatrix {

namespace {

// An absolute path from the environment, or nothing.
const char* AbsolutePathIn(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && value[0] == '/' ? value : nullptr;
}

std::string TemporaryFolder() {
  const char* variable = AbsolutePathIn("TMPDIR");
  return variable != nullptr ? variable : "/tmp";
}

std::string OwnTemporaryName() {
  return "velatrix-" + std::to_string(getuid());
}

}  // namespace

std::string ApplicationDataFolder() {
  if (const char* xdg = AbsolutePathIn("XDG_DATA_HOME")) {
    return xdg;
  }
  if (const char* home = AbsolutePathIn("HOME")) {
    return std::string(home) + "/.local/share";
  }
  if (const char* cache = AbsolutePathIn("XDG_CACHE_HOME")) {
    return cache;
  }
  // Where someone else took the name of ours, a fresh folder of a name nobody can guess.
  std::string own = UserTemporaryFolder();
  if (own.empty()) {
    std::string pattern = TemporaryFolder() + "/" + OwnTemporaryName() + "-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) {
      own = pattern;
    }
  }
  return own;
}

std::string UserTemporaryFolder() {
  // The temporary folder is everyone's: the folder in it must be ours alone.
  return PrivateFolderIn(TemporaryFolder(), OwnTemporaryName());
}

std::string RuntimeFolder() {
  const char* runtime = AbsolutePathIn("XDG_RUNTIME_DIR");
  return runtime != nullptr ? runtime : UserTemporaryFolder();
}

std::string PrivateFolderIn(const std::string& parent, const std::string& name) {
  std::string path = parent + "/" + name;
  return OwnFolderProblem(path, S_IRWXG | S_IRWXO).empty() ? path : std::string();
}

std::string OwnFolderProblem(const std::string& path, mode_t othersMayNot) {
  if (mkdir(path.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
    return "cannot make " + path;
  }
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) {
    return "cannot read " + path;
  }
  if (S_ISLNK(status.st_mode)) {
    return path + " is a link";
  }
  if (!S_ISDIR(status.st_mode)) {
    return path + " is not a folder";
  }
  if (status.st_uid != getuid()) {
    return path + " belongs to another user";
  }
  if ((status.st_mode & othersMayNot) != 0) {
    return ((status.st_mode & othersMayNot & (S_IWGRP | S_IWOTH)) != 0 ? "others may write in "
                                                                       : "others may open ") +
           path;
  }
  return {};
}

std::string ExecutableFileName() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : self.filename().string();
}

bool EnsureFolder(const std::string& path) {
  if (path.empty()) {
    return false;
  }
  std::error_code error;
  std::filesystem::create_directories(path, error);
  return std::filesystem::is_directory(path, error);
}

}  // namespace velatrix
