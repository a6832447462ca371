/*
 * Looks at paths with lstat, so a link counts as itself: a dangling one is present, and
 * RemoveRegularFile leaves it alone.
 */
#include "platform/file_presence.h"

#include <sys/stat.h>
#include <unistd.h>

namespace velatrix {

bool SomethingIsAt(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0;
}

void RemoveRegularFile(const std::string& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
    unlink(path.c_str());
  }
}

}  // namespace velatrix
