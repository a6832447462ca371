#include "platform/app_paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "platform/posix/user_folders.h"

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

// The permission bits of group and others that `othersMayNot` takes away.
mode_t Barred(OthersMayNot othersMayNot) {
  return othersMayNot == OthersMayNot::kWrite ? S_IWGRP | S_IWOTH : S_IRWXG | S_IRWXO;
}

std::string OwnTemporaryName() {
  return "velatrix-" + std::to_string(getuid());
}

// What keeps what `status` describes from being a folder of the user's own, or nothing.
std::string StatusProblem(const std::string& path, const struct stat& status,
                          OthersMayNot othersMayNot) {
  if (S_ISLNK(status.st_mode)) {
    return path + " is a link";
  }
  if (!S_ISDIR(status.st_mode)) {
    return path + " is not a folder";
  }
  if (status.st_uid != getuid()) {
    return path + " belongs to another user";
  }
  if ((status.st_mode & Barred(othersMayNot)) != 0) {
    return ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0 ? "others may write in "
                                                        : "others may open ") +
           path;
  }
  return {};
}

// A folder above the resolved `path` in which another user could put something else in its place:
// one neither root's nor the user's, or one others may write in that is not sticky.
std::string AncestorProblem(std::string path) {
  while (path.size() > 1) {
    path.resize(std::max<std::size_t>(path.rfind('/'), 1));
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) {
      return path + " cannot be read";
    }
    if (S_ISLNK(status.st_mode)) {
      return path + " is a link";
    }
    if (status.st_uid != 0 && status.st_uid != getuid()) {
      return path + " belongs to another user";
    }
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (status.st_mode & S_ISVTX) == 0) {
      return "others may write in " + path;
    }
  }
  return {};
}

OwnFolder Refused(std::string problem, bool occupied) {
  return {.path = {}, .problem = std::move(problem), .occupied = occupied};
}

OwnFolder OwnFolderAt(const std::string& path, OthersMayNot othersMayNot, bool followLink) {
  // A link, dangling or not, makes mkdir fail: nothing is made where it points.
  if (mkdir(path.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
    return Refused("cannot make " + path, false);
  }
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) {
    return Refused("cannot read " + path, false);
  }
  if (!followLink || !S_ISLNK(status.st_mode)) {
    std::string problem = StatusProblem(path, status, othersMayNot);
    return problem.empty() ? OwnFolder{.path = path, .problem = {}}
                           : Refused(std::move(problem), true);
  }
  const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr),
                                                             &std::free);
  if (!resolved) {
    return Refused(
        path + (errno == ELOOP                        ? " is a link in a loop"
                : errno == ENOENT || errno == ENOTDIR ? " is a link that leads nowhere"
                                                      : " is a link that cannot be followed"),
        true);
  }
  const std::string target = resolved.get();
  // The folders above first: while they hold, nobody else can change what the target is.
  std::string problem = AncestorProblem(target);
  if (problem.empty()) {
    problem = lstat(target.c_str(), &status) != 0 ? target + " cannot be read"
                                                  : StatusProblem(target, status, othersMayNot);
  }
  if (!problem.empty()) {
    return Refused(path + " is a link, and " + problem, true);
  }
  return {.path = target, .problem = {}};
}

}  // namespace

void ForgetRelativeBaseFolders() {
  for (const char* variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME",
                               "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
    if (std::getenv(variable) != nullptr && AbsolutePathIn(variable) == nullptr) {
      unsetenv(variable);
    }
  }
}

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
  return OwnFolderProblem(path, OthersMayNot::kEnter).empty() ? path : std::string();
}

std::string OwnFolderProblem(const std::string& path, OthersMayNot othersMayNot) {
  return OwnFolderAt(path, othersMayNot, false).problem;
}

OwnFolder OwnFolderThroughLink(const std::string& path, OthersMayNot othersMayNot) {
  return OwnFolderAt(path, othersMayNot, true);
}

void KeepToUser(const std::string& path) {
  chmod(path.c_str(), S_IRWXU);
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
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    mkdir(path.substr(0, slash).c_str(), S_IRWXU);
  }
  mkdir(path.c_str(), S_IRWXU);
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

}  // namespace velatrix
