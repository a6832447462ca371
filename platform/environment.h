#pragma once

#include <optional>
#include <string>

namespace velatrix {

// The value of the environment variable `name` as UTF-8, whatever the system keeps it in (on
// Windows UTF-16, so that a folder of any name survives); nothing when it is not set.
std::optional<std::string> EnvironmentVariable(const char* name);

}  // namespace velatrix
