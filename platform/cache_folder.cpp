#include "platform/cache_folder.h"

#include "platform/app_paths.h"

namespace velatrix {

std::string NameWithoutLastExtension(std::string_view fileName) {
  const std::size_t dot = fileName.rfind('.');
  return std::string(dot == std::string_view::npos ? fileName : fileName.substr(0, dot));
}

std::string EnsureCacheFolder(const std::string& applicationDataFolder,
                              std::string_view executableFileName, const DriveMap& drives) {
  // Without an application-data folder the path would start at the file system's root.
  std::string path = applicationDataFolder + "/Kavo/HtmlCache/" +
                     NameWithoutLastExtension(executableFileName) + "/";
  if (!applicationDataFolder.empty() && EnsureFolder(path)) {
    return path;
  }
  path = drives.ToFileSystemPath(u"C:\\Kavo\\HtmlCache\\").value_or("");
  if (EnsureFolder(path)) {
    return path;
  }
  path = drives.ToFileSystemPath(u"D:\\Kavo\\HtmlCache\\").value_or("");
  EnsureFolder(path);
  return path;
}

}  // namespace velatrix
