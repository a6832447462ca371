#include "platform/window_system.h"

namespace velatrix {

std::optional<std::string> WindowSystemProblem(std::string_view /*platformName*/,
                                               std::chrono::milliseconds /*patience*/) {
  // The desktop is part of Windows itself: there is no display server to be missing or silent.
  return std::nullopt;
}

}  // namespace velatrix
