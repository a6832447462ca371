#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velatrix {

// Which folder stands for each drive of a Windows-form path ("c:\docs\a.txt").
// By default drive c is the root folder and there are no other drives.
class DriveMap {
 public:
  // "c=/srv/site;d=/mnt/data"; names are compared without case. Malformed entries are skipped.
  static DriveMap Parse(std::string_view spec);
  // VELATRIX_DRIVES when set, else the default map.
  static DriveMap FromEnvironment();

  // Whether the launcher chose the drives' folders itself, rather than the whole disk.
  [[nodiscard]] bool ChosenByLauncher() const { return chosenByLauncher_; }

  [[nodiscard]] std::optional<std::string> Folder(std::u16string_view drive) const;

  // The file-system path for a Windows-form path; nothing for an unknown drive or a NUL.
  // Backslashes and slashes separate names; "." and ".." are resolved in the text and never
  // climb above the drive's folder.
  [[nodiscard]] std::optional<std::string> ToFileSystemPath(std::u16string_view windowsPath) const;

  // Whether a Windows-form path names a drive's root folder, once "." and ".." are resolved.
  [[nodiscard]] bool IsDriveRoot(std::u16string_view windowsPath) const;

  // Whether a name of a Windows-form path below its drive begins with ".", once "." and ".."
  // are resolved.
  [[nodiscard]] bool HasHiddenName(std::u16string_view windowsPath) const;

 private:
  // The drive's folder and the names of the path below it, resolved.
  struct Resolved {
    std::string folder;
    std::vector<std::u16string_view> names;
  };
  [[nodiscard]] std::optional<Resolved> Resolve(std::u16string_view windowsPath) const;

  std::vector<std::pair<std::string, std::string>> drives_;  // lower-case name, folder
  bool chosenByLauncher_ = false;
};

}  // namespace velatrix
