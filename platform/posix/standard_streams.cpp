#include "platform/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace velatrix {
namespace {

bool OpenIfClosed(int descriptor) {
  if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) {
    return true;
  }
  // The lowest free number is taken: this one, as those below it are open by now.
  const int opened = open("/dev/null", O_RDWR);
  if (opened == descriptor) {
    return true;
  }
  if (opened >= 0) {
    close(opened);
  }
  return false;
}

}  // namespace

bool FillClosedStandardStreams() {
  return std::ranges::all_of(std::array{STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}, OpenIfClosed);
}

}  // namespace velatrix
