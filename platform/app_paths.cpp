#include "platform/app_paths.h"

#include <sys/stat.h>
#include <unistd.h>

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
  mkdir(path.c_str(), S_IRWXU);
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != getuid() ||
      (status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    return {};
  }
  return path;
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
