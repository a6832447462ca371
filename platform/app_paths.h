#pragma once

#include <sys/types.h>

#include <string>

namespace velatrix {

// Unsets the base folders of the environment (XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_STATE_HOME,
// XDG_CACHE_HOME, XDG_RUNTIME_DIR) that are not absolute paths: they are to be ignored, and the
// Qt and the engine's processes then fall back as if they were unset, as this program does.
void ForgetRelativeBaseFolders();

// The user's application-data folder: $XDG_DATA_HOME, else $HOME/.local/share. Without a home,
// $XDG_CACHE_HOME, else a folder of the user's own in the temporary folder (a fresh one when its
// name is taken); empty when none of these can be had.
std::string ApplicationDataFolder();

// The user's own folder in the temporary folder ($TMPDIR, else /tmp), "velatrix-<uid>"; empty when
// someone else holds that name.
std::string UserTemporaryFolder();

// Where the user's processes meet: $XDG_RUNTIME_DIR, else the user's own temporary folder.
std::string RuntimeFolder();

// A folder only this user may enter, made in `parent` under `name`; empty when `parent` already
// holds something else under that name (a link, another user's folder, a folder others may open).
std::string PrivateFolderIn(const std::string& parent, const std::string& name);

// Makes `path` a folder only this user may enter where nothing is there yet. What keeps it from
// being the user's own, in words for the user: a link, no folder, another user's, or a folder in
// which others have any of the permissions `othersMayNot`; empty when nothing does.
std::string OwnFolderProblem(const std::string& path, mode_t othersMayNot);

struct OwnFolder {
  // Where the folder is, with no link in the names below the checked folders; empty when refused.
  std::string path;
  std::string problem;
};

// As OwnFolderProblem, but a link there is followed where it leads to a folder that passes the
// same checks, below folders that only root and this user may change, so that no other user can
// swap what the resolved path names. A link to another user's folder, to one others may write in,
// to nothing, or in a loop stays refused.
OwnFolder OwnFolderThroughLink(const std::string& path, mode_t othersMayNot);

// The file name, without its folder, of the executable this process runs.
std::string ExecutableFileName();

// Creates the folder with any missing parents, each one this user's alone; true when it exists
// afterwards (links followed).
bool EnsureFolder(const std::string& path);

}  // namespace velatrix
