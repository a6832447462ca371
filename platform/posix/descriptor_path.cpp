/*
 * Finds the path of an open descriptor by reading its link under /proc/self/fd.
 */
#include "platform/posix/descriptor_path.h"

#include <unistd.h>

#include <climits>

namespace velatrix {

std::string DescriptorPath(int descriptor) {
  const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
  std::string path(PATH_MAX, '\0');
  const ssize_t length = readlink(link.c_str(), path.data(), path.size());
  // readlink cuts a long target silently, so a full buffer counts as unknown, as does a target
  // without a leading slash, such as a pipe's.
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size() || path.front() != '/') {
    return {};
  }
  path.resize(static_cast<std::size_t>(length));
  return path;
}

}  // namespace velatrix
