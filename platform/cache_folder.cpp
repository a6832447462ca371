#include "platform/cache_folder.h"

#include <sys/stat.h>

#include <string>

#include "platform/app_paths.h"

namespace velatrix {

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
      // The pages' storage, cookies among it: nobody else may write there.
      folder.passedOver = OwnFolderProblem(path, S_IWGRP | S_IWOTH);
      if (!folder.passedOver.empty()) {
        break;
      }
    }
    if (folder.passedOver.empty()) {
      // One made by an older version may still let others read the cookies.
      chmod(path.c_str(), S_IRWXU);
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
