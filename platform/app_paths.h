#pragma once

#include <string>

namespace velatrix {

// Forgets the base folders the environment names that are not absolute paths: they are to be
// ignored, and Qt and the engine's processes then fall back as if they were unset, as this
// program does. Only POSIX takes its base folders from the environment (the XDG variables).
void ForgetRelativeBaseFolders();

// The user's application-data folder, without a separator at its end; empty when none can be
// had. On POSIX the XDG data home (without a home, a folder of the user's own); on Windows the
// roaming application data of the user's profile.
std::string ApplicationDataFolder();

// What other users may not do in a folder of the user's own.
enum class OthersMayNot {
  kWrite,  // create, rename or remove what it holds
  kEnter,  // anything at all: not even list or open it
};

// Makes `path` a folder only this user may enter where nothing is there yet. What keeps it from
// being the user's own, in words for the user: a link, no folder, another user's, or one in which
// others may do what `othersMayNot` names; empty when nothing does. Windows's access lists are
// not read yet: there a folder that is no link (no reparse point) counts as the user's own, as
// those in the user's profile are.
std::string OwnFolderProblem(const std::string& path, OthersMayNot othersMayNot);

struct OwnFolder {
  // Where the folder is, with no link in the names below the checked folders; empty when refused.
  std::string path;
  std::string problem;
  // Refused for what stands there, rather than because nothing could be made.
  bool occupied = false;
};

// As OwnFolderProblem, but a link there is followed where it leads to a folder that passes the
// same checks, below folders that only root and this user may change, so that no other user can
// swap what the resolved path names. A link to another user's folder, to one others may write in,
// to nothing, or in a loop stays refused. Windows refuses every link, as it cannot tell yet who
// may change its target.
OwnFolder OwnFolderThroughLink(const std::string& path, OthersMayNot othersMayNot);

// Takes from other users what they may do in the user's own folder `path`, as one made by an
// older version may still let them. Windows leaves the access list the folder inherits.
void KeepToUser(const std::string& path);

// The file name, without its folder, of the executable this process runs.
std::string ExecutableFileName();

// Creates the folder with any missing parents, each one this user's alone (on Windows: with the
// access its parent passes on); true when it exists afterwards (links followed).
bool EnsureFolder(const std::string& path);

}  // namespace velatrix
