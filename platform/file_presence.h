#pragma once

#include <string>

namespace velatrix {

// Whether anything at all is at `path`, a link that leads nowhere included.
bool SomethingIsAt(const std::string& path);

// Removes `path` when it is a regular file (never what a link leads to).
void RemoveRegularFile(const std::string& path);

}  // namespace velatrix
