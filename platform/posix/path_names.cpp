#include "platform/path_names.h"

namespace velatrix {

char PathSeparator() {
  return '/';
}

bool IsPathSeparator(char c) {
  return c == '/';
}

// The whole disk is drive c.
std::string DefaultDriveSetting() {
  return "c=/";
}

}  // namespace velatrix
