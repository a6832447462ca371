#include "platform/drive_map.h"

#include <algorithm>

#include "core/text.h"
#include "platform/path_names.h"

namespace velatrix {
namespace {

// The names of a path below its drive, "." and ".." resolved without climbing above the drive.
std::vector<std::u16string_view> ResolvedNames(std::u16string_view rest) {
  std::vector<std::u16string_view> names;
  while (!rest.empty()) {
    const std::size_t end = rest.find_first_of(u"\\/");
    const std::u16string_view name = rest.substr(0, end);
    rest = end == std::u16string_view::npos ? std::u16string_view() : rest.substr(end + 1);
    if (name.empty() || name == u".") {
      continue;
    }
    if (name == u"..") {
      if (!names.empty()) {
        names.pop_back();
      }
      continue;
    }
    names.push_back(name);
  }
  return names;
}

void AppendSeparator(std::string& path) {
  if (path.empty() || !IsPathSeparator(path.back())) {
    path += PathSeparator();
  }
}

}  // namespace

DriveMap DriveMap::Parse(std::string_view spec) {
  DriveMap map;
  while (!spec.empty()) {
    const std::size_t end = spec.find(';');
    const std::string_view entry = spec.substr(0, end);
    spec = end == std::string_view::npos ? std::string_view() : spec.substr(end + 1);
    const std::size_t equals = entry.find('=');
    if (equals == 0 || equals == std::string_view::npos || equals + 1 == entry.size()) {
      continue;
    }
    map.drives_.emplace_back(AsciiLower(entry.substr(0, equals)),
                             std::string(entry.substr(equals + 1)));
  }
  return map;
}

DriveMap DriveMap::FromSetting(const char* setting) {
  DriveMap map = Parse(setting != nullptr ? setting : DefaultDriveSetting());
  if (setting != nullptr) {
    map.setting_ = setting;
  } else {
    map.systemDrives_ = true;
  }
  return map;
}

std::optional<std::string> DriveMap::Folder(std::u16string_view drive) const {
  const std::string name = AsciiLower(ToUtf8(drive));
  for (const auto& [driveName, folder] : drives_) {
    if (driveName == name) {
      return folder;
    }
  }
  return std::nullopt;
}

std::optional<DrivePath> DriveMap::Locate(std::u16string_view windowsPath) const {
  const std::size_t colon = windowsPath.find(u':');
  if (colon == std::u16string_view::npos || windowsPath.find(u'\0') != std::u16string_view::npos) {
    return std::nullopt;
  }
  std::optional<std::string> folder = Folder(windowsPath.substr(0, colon));
  if (!folder) {
    return std::nullopt;
  }
  const std::vector<std::u16string_view> names = ResolvedNames(windowsPath.substr(colon + 1));
  DrivePath place;
  place.windowsPath = windowsPath;
  place.fileSystemPath = *folder;
  for (const std::u16string_view name : names) {
    AppendSeparator(place.fileSystemPath);
    place.fileSystemPath += ToFileName(name);
  }
  const bool endsWithSeparator = windowsPath.back() == u'\\' || windowsPath.back() == u'/';
  if (endsWithSeparator) {
    AppendSeparator(place.fileSystemPath);
  }
  place.driveFolder = std::move(*folder);
  place.driveRoot = names.empty();
  place.systemDrive = systemDrives_;
  place.hiddenName = std::any_of(names.begin(), names.end(),
                                 [](std::u16string_view name) { return name.front() == u'.'; });
  return place;
}

std::optional<std::string> DriveMap::ToFileSystemPath(std::u16string_view windowsPath) const {
  std::optional<DrivePath> place = Locate(windowsPath);
  if (!place) {
    return std::nullopt;
  }
  return std::move(place->fileSystemPath);
}

}  // namespace velatrix
