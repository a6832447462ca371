#pragma once

#include <string>

namespace velatrix {

// The user's application-data folder: $XDG_DATA_HOME, else $HOME/.local/share; empty when
// neither is known.
std::string ApplicationDataFolder();

// The file name, without its folder, of the executable this process runs.
std::string ExecutableFileName();

// Creates the folder with any missing parents; true when it exists afterwards (links followed).
bool EnsureFolder(const std::string& path);

}  // namespace velatrix
