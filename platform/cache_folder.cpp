#include "platform/cache_folder.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "platform/app_paths.h"
#include "platform/path_names.h"

namespace velatrix {
namespace {

bool EndsWithSeparator(const std::string& folder) {
  return !folder.empty() && IsPathSeparator(folder.back());
}

std::string Joined(const std::string& folder, const std::string& name) {
  return EndsWithSeparator(folder) ? folder + name : folder + PathSeparator() + name;
}

std::string WithSeparator(const std::string& folder) {
  return EndsWithSeparator(folder) ? folder : folder + PathSeparator();
}

struct Attempt {
  CacheFolder folder;
  // Refused for what is there, rather than because it could not be made.
  bool refused = false;
};

// The folder `names` lead to below `base`, each one the user's own (or a link to such a folder,
// followed), made where missing; or why not.
Attempt OwnFolderBelow(const std::string& base, std::initializer_list<std::string> names) {
  if (!EnsureFolder(base)) {
    return {.folder = {.path = {}, .passedOver = "cannot make " + base}};
  }
  std::string path = base;
  for (const std::string& name : names) {
    const std::string next = Joined(path, name);
    // The pages' storage, cookies among it: nobody else may write there.
    OwnFolder own = OwnFolderThroughLink(next, OthersMayNot::kWrite);
    if (own.path.empty()) {
      return {.folder = {.path = {}, .passedOver = std::move(own.problem)},
              .refused = own.occupied};
    }
    path = std::move(own.path);
  }
  // One made by an older version may still let others read the cookies.
  KeepToUser(path);
  return {.folder = {.path = WithSeparator(path), .passedOver = {}}};
}

void AddReason(std::string& reasons, const std::string& reason) {
  reasons += (reasons.empty() ? "" : "; ") + reason;
}

}  // namespace

std::string NameWithoutLastExtension(std::string_view fileName) {
  const std::size_t dot = fileName.rfind('.');
  return std::string(dot == std::string_view::npos ? fileName : fileName.substr(0, dot));
}

CacheFolder EnsureCacheFolder(const std::string& applicationDataFolder,
                              std::string_view executableFileName, const DriveMap& drives) {
  std::string passedOver;
  // Without an application-data folder the path would start at the file system's root.
  if (!applicationDataFolder.empty()) {
    Attempt own = OwnFolderBelow(
        applicationDataFolder, {"Kavo", "HtmlCache", NameWithoutLastExtension(executableFileName)});
    if (own.folder.passedOver.empty()) {
      return own.folder;
    }
    passedOver = std::move(own.folder.passedOver);
  }
  // The last path is taken where it cannot be made (the engine then keeps nothing), but never
  // one that was refused for what is there.
  std::string last;
  for (const char16_t* drive : {u"C:\\", u"D:\\"}) {
    const std::optional<std::string> root = drives.ToFileSystemPath(drive);
    last.clear();
    if (!root) {
      continue;
    }
    Attempt shared = OwnFolderBelow(*root, {"Kavo", "HtmlCache"});
    if (shared.folder.passedOver.empty()) {
      shared.folder.passedOver = std::move(passedOver);
      return shared.folder;
    }
    AddReason(passedOver, shared.folder.passedOver);
    if (!shared.refused) {
      last = WithSeparator(Joined(Joined(*root, "Kavo"), "HtmlCache"));
    }
  }
  return {.path = last, .passedOver = std::move(passedOver)};
}

}  // namespace velatrix
