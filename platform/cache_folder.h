#pragma once

#include <string>
#include <string_view>

#include "platform/drive_map.h"

namespace velatrix {

// "preview.exe" gives "preview", "a.b.exe" gives "a.b", "velatrix" stays as it is.
std::string NameWithoutLastExtension(std::string_view fileName);

struct CacheFolder {
  std::string path;
  // Why the folder under the application-data folder was passed over, and each fallback after it,
  // for the user; empty when none was.
  std::string passedOver;
};

// Makes sure the engine's cache folder exists and returns it: a folder per executable under the
// application-data folder, else the shared C:\Kavo\HtmlCache\, else D:\Kavo\HtmlCache\ (both
// through the drive map). The folders it makes are the user's alone. Each of Kavo, HtmlCache and
// the executable's folder is passed over when it is another user's or one that others may write
// in, or a link to anything but a folder of the user's own that passes the same checks; a link is
// followed and the result names its resolved target. When even the last one cannot be made, the
// result is that last path, or empty when its drive is unknown or something refused stands
// there, and the engine uses its own default.
CacheFolder EnsureCacheFolder(const std::string& applicationDataFolder,
                              std::string_view executableFileName, const DriveMap& drives);

}  // namespace velatrix
