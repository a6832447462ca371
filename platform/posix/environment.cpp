/*
 * Looks up an environment variable, keeping one set to nothing apart from one not set.
 */
#include "platform/environment.h"

#include <cstdlib>

namespace velatrix {

std::optional<std::string> EnvironmentVariable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace velatrix
