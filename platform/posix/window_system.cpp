/*
 * Decides whether a window can be shown by trying the display the environment names, and puts any
 * obstacle into words for the user. Wayland passes on its platform name or, when no platform is
 * named, on a socket being present. Otherwise DISPLAY is parsed, a local or remote connection is
 * opened and the server must send back at least one byte. One deadline, fixed before connecting,
 * runs through the connection attempts and the wait for that byte, and the probe's socket is
 * closed before the result is given.
 */
#include "platform/window_system.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/display_probe.h"

namespace velatrix {
namespace {

using Clock = std::chrono::steady_clock;

// An unset variable and an empty one come out the same, so callers test only for empty.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// Waits until the descriptor is ready for `events` or the deadline passes.
bool WaitFor(int descriptor, short events, Clock::time_point deadline) {
  // The time left is worked out afresh each round, so a signal that interrupts poll does not
  // extend the wait. A poll that times out returns 0 and comes round to the check above it.
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
      return false;
    }
    pollfd wanted{descriptor, events, 0};
    const int ready = ::poll(&wanted, 1, static_cast<int>(left.count()));
    // An error or a hang-up also makes poll return a positive count, so callers still have to ask
    // the socket what happened.
    if (ready > 0) {
      return true;
    }
    if (ready < 0 && errno != EINTR) {
      return false;
    }
  }
}

// Connects without blocking longer than the deadline; -1 when it cannot.
int ConnectBefore(int family, const sockaddr* address, socklen_t length,
                  Clock::time_point deadline) {
  const int descriptor = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (descriptor < 0) {
    return -1;
  }
  if (::connect(descriptor, address, length) == 0) {
    return descriptor;
  }
  // Kept at once, as the calls that follow may overwrite errno.
  int error = errno;
  if (error == EINPROGRESS && WaitFor(descriptor, POLLOUT, deadline)) {
    // A failed connection becomes writable too; only SO_ERROR tells the two apart, with 0 for
    // success.
    socklen_t size = sizeof error;
    ::getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &size);
    if (error == 0) {
      return descriptor;
    }
  }
  ::close(descriptor);
  return -1;
}

int ConnectLocal(int display, Clock::time_point deadline) {
  const std::string path = "/tmp/.X11-unix/X" + std::to_string(display);
  // The abstract name first, as the X libraries try it, then the file.
  for (const bool abstract : {true, false}) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    // An abstract name starts with a zero byte and has no terminator, so its exact length matters;
    // a file path counts its closing zero. For display 0 the path has 17 characters, and both
    // forms take 18 bytes of sun_path.
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                               path.size() + (abstract ? 0 : 1));
    if (const int descriptor =
            ConnectBefore(AF_UNIX, reinterpret_cast<const sockaddr*>(&address), length, deadline);
        descriptor >= 0) {
      return descriptor;
    }
  }
  return -1;
}

int ConnectRemote(const XDisplayName& name, Clock::time_point deadline) {
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  // Display 10 is looked up as port 6010.
  if (::getaddrinfo(name.host.c_str(), std::to_string(6000 + name.display).c_str(), &hints,
                    &found) != 0) {
    return -1;
  }
  int descriptor = -1;
  // Addresses are tried in turn until one connects, all against the same deadline: a slow one
  // leaves less time for the next.
  for (const addrinfo* each = found; each != nullptr && descriptor < 0; each = each->ai_next) {
    descriptor = ConnectBefore(each->ai_family, each->ai_addr, each->ai_addrlen, deadline);
  }
  ::freeaddrinfo(found);
  return descriptor;
}

// Sends the X connection set-up without credentials; any answer (accepted, refused, asked to
// authenticate) shows a server that is there and answers.
bool ServerAnswers(int descriptor, Clock::time_point deadline) {
  const char setup[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // MSG_NOSIGNAL turns a connection closed by the other end into an error here instead of a
  // SIGPIPE that could end the process.
  if (::send(descriptor, setup, sizeof setup, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof setup)) {
    return false;
  }
  char answer = 0;
  // A closed connection also wakes the wait, but recv then gives 0, which is no answer.
  return WaitFor(descriptor, POLLIN, deadline) && ::recv(descriptor, &answer, 1, 0) == 1;
}

bool WaylandSocketExists() {
  const std::string name = Environment("WAYLAND_DISPLAY");
  if (name.empty()) {
    return false;
  }
  // An absolute name is used as it stands; any other is looked for in the runtime folder.
  const std::string path = name.front() == '/' ? name : Environment("XDG_RUNTIME_DIR") + "/" + name;
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

}  // namespace

std::optional<std::string> WindowSystemProblem(std::string_view platformName,
                                               std::chrono::milliseconds patience) {
  if (platformName.starts_with("wayland") || (platformName.empty() && WaylandSocketExists())) {
    return std::nullopt;
  }
  const std::string display = Environment("DISPLAY");
  if (display.empty()) {
    return std::string("no display to show the window on: DISPLAY is not set");
  }
  const Parsed<XDisplayName> name = ParseXDisplayName(display);
  if (!name) {
    return "DISPLAY=" + display + " is not a display name";
  }
  // With a patience of 2000 ms, a connection that takes 1500 ms leaves 500 ms for the answer.
  const Clock::time_point deadline = Clock::now() + patience;
  const int descriptor = name->host.empty() || name->host == "unix"
                             ? ConnectLocal(name->display, deadline)
                             : ConnectRemote(*name, deadline);
  if (descriptor < 0) {
    return "the display DISPLAY=" + display + " cannot be reached";
  }
  const bool answers = ServerAnswers(descriptor, deadline);
  ::close(descriptor);
  if (!answers) {
    return "the display DISPLAY=" + display + " does not answer";
  }
  return std::nullopt;
}

}  // namespace velatrix
