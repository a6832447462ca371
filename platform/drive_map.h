#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velatrix {

// A Windows-form path placed on its drive, with what a request needs to know of it.
struct DrivePath {
  std::u16string windowsPath;  // as given, for the page to see
  std::string fileSystemPath;
  std::string driveFolder;
  bool driveRoot = false;    // names the drive's root folder, once "." and ".." are resolved
  bool hiddenName = false;   // a name below the drive begins with ".", once resolved
  bool systemDrive = false;  // the system's own drive of the default map, not a chosen folder
};

// Which folder stands for each drive of a Windows-form path ("c:\docs\a.txt").
// By default, on Windows every drive letter is the system's own drive ("c" is C:\); elsewhere
// drive c is the root folder and there are no other drives.
class DriveMap {
 public:
  // "c=/srv/site;d=/mnt/data"; names are compared without case. Malformed entries are skipped.
  static DriveMap Parse(std::string_view spec);
  // The launcher's setting, or the default map when it gives none (null).
  static DriveMap FromSetting(const char* setting);

  // Whether the launcher chose the drives' folders itself, rather than the whole disk.
  [[nodiscard]] bool ChosenByLauncher() const { return setting_.has_value(); }
  // The launcher's setting as given, for telling runs apart; nothing when it gave none.
  [[nodiscard]] const std::optional<std::string>& Setting() const { return setting_; }

  // Where a Windows-form path leads; nothing for an unknown drive or a NUL. Backslashes and
  // slashes separate names, joined with the system's separator; "." and ".." are resolved in the
  // text and never climb above the drive's folder.
  [[nodiscard]] std::optional<DrivePath> Locate(std::u16string_view windowsPath) const;

  // The file-system path of what Locate finds.
  [[nodiscard]] std::optional<std::string> ToFileSystemPath(std::u16string_view windowsPath) const;

 private:
  [[nodiscard]] std::optional<std::string> Folder(std::u16string_view drive) const;

  std::vector<std::pair<std::string, std::string>> drives_;  // lower-case name, folder
  std::optional<std::string> setting_;
  bool systemDrives_ = false;  // the default map
};

}  // namespace velatrix
