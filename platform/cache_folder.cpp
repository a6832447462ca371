#include "platform/cache_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/app_paths.h"

namespace velatrix {
namespace {

// Makes `path` a folder of the user's alone where it is missing; what is wrong with it for keeping
// the pages' storage (cookies among it), or nothing.
std::string OwnFolderProblem(const std::string& path) {
  if (mkdir(path.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
    return "cannot make " + path;
  }
  struct stat status {};
  if (lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
    return path + " is a link";
  }
  if (lstat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
    return path + " is not a folder";
  }
  if (status.st_uid != getuid()) {
    return path + " belongs to another user";
  }
  if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    return "others may write in " + path;
  }
  return {};
}

}  // namespace

std::string NameWithoutLastExtension(std::string_view fileName) {
  const std::size_t dot = fileName.rfind('.');
  return std::string(dot == std::string_view::npos ? fileName : fileName.substr(0, dot));
}

CacheFolder EnsureCacheFolder(const std::string& applicationDataFolder,
                              std::string_view executableFileName, const DriveMap& drives) {
  CacheFolder folder;
  // Without an application-data folder the path would start at the file system's root.
  if (!applicationDataFolder.empty() && EnsureFolder(applicationDataFolder)) {
    std::string path = applicationDataFolder;
    for (const std::string& name : {std::string("Kavo"), std::string("HtmlCache"),
                                    NameWithoutLastExtension(executableFileName)}) {
      path += "/" + name;
      folder.passedOver = OwnFolderProblem(path);
      if (!folder.passedOver.empty()) {
        break;
      }
    }
    if (folder.passedOver.empty()) {
      folder.path = path + "/";
      return folder;
    }
  }
  folder.path = drives.ToFileSystemPath(u"C:\\Kavo\\HtmlCache\\").value_or("");
  if (EnsureFolder(folder.path)) {
    return folder;
  }
  folder.path = drives.ToFileSystemPath(u"D:\\Kavo\\HtmlCache\\").value_or("");
  EnsureFolder(folder.path);
  return folder;
}

}  // namespace velatrix
