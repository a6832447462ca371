#pragma once

#include <string>
#include <string_view>

#include "platform/drive_map.h"

namespace velatrix {

// "preview.exe" gives "preview", "a.b.exe" gives "a.b", "velatrix" stays as it is.
std::string NameWithoutLastExtension(std::string_view fileName);

struct CacheFolder {
  std::string path;
  // Why the folder under the application-data folder was passed over, for the user; empty when
  // it was not.
  std::string passedOver;
};

// Makes sure the engine's cache folder exists and returns it: a folder per executable under the
// application-data folder, else the shared C:\Kavo\HtmlCache\, else D:\Kavo\HtmlCache\ (both
// through the drive map). When even the last one cannot be reached, the result is that last
// path, or empty when its drive is unknown, and the engine uses its own default. The folders made
// under the application-data folder are the user's alone; they are passed over when any of them
// is a link, another user's, or one that others may write in.
CacheFolder EnsureCacheFolder(const std::string& applicationDataFolder,
                              std::string_view executableFileName, const DriveMap& drives);

}  // namespace velatrix
