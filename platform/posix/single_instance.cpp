/*
 * Lets one running copy hold a folder and lets later ones talk to it. TryTake locks a file in the
 * folder; InstanceSocketPath derives a socket address from the same folder, so that both sides
 * arrive at the same one. AskRunningInstance connects there, checks that the peer runs as the same
 * user, sends a message and collects an answer of fixed size. Waiting goes through one poll loop
 * that also watches a stop descriptor.
 */
#include "platform/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "platform/posix/user_folders.h"

namespace velatrix {
namespace {

constexpr const char* kLockName = "instance.lock";
constexpr const char* kSocketName = "instance.sock";

std::string WithSlash(const std::string& folder) {
  return folder.ends_with('/') ? folder : folder + "/";
}

// FNV-1a: a short, stable name for a long path.
std::uint64_t PathHash(const std::string& path) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : path) {
    // The cast keeps bytes above 127 from being sign-extended into the upper bits of the hash.
    hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  }
  return hash;
}

}  // namespace

// Three outcomes: a lock with a handle when taken, nothing when flock is refused, and a lock
// without a handle when the file cannot be used, with the obstacle named where it is known.
std::optional<InstanceLock> InstanceLock::TryTake(const std::string& folder) {
  // O_CLOEXEC matters for the lock as well: a started program that inherited the descriptor would
  // keep the lock after this one has ended.
  const std::string path = WithSlash(folder) + kLockName;
  // Never through a link, and never waiting on a pipe someone put there.
  const int descriptor =
      open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (descriptor < 0) {
    const char* what = errno == ELOOP    ? " is a link"
                       : errno == EISDIR ? " is a folder"
                       : errno == ENXIO  ? " is a socket"
                                         : nullptr;
    return InstanceLock(kNoSystemHandle, what != nullptr ? path + what : std::string());
  }
  struct stat status {};
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(descriptor);
    return InstanceLock(kNoSystemHandle, path + " is not a regular file");
  }
  // The lock belongs to the open descriptor, so it lasts until that is closed and the system drops
  // it even after a crash. The file itself stays, and its mere presence means nothing.
  if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    close(descriptor);
    return std::nullopt;
  }
  return InstanceLock(descriptor);
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : handle_(std::exchange(other.handle_, kNoSystemHandle)),
      obstacle_(std::move(other.obstacle_)) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
  // After the swap `other` holds the former handle, and its destructor closes it.
  std::swap(handle_, other.handle_);
  std::swap(obstacle_, other.obstacle_);
  return *this;
}

InstanceLock::~InstanceLock() {
  // A lock that was moved from, or never taken, has no handle to close.
  if (handle_ != kNoSystemHandle) {
    close(static_cast<int>(handle_));
  }
}

// The socket lies in the folder itself if its path fits a socket address, else in the runtime
// folder under a hash of that path. Empty when neither will do.
std::string InstanceSocketPath(const std::string& folder) {
  std::string path = WithSlash(folder) + kSocketName;
  // Strictly less, to leave room for the terminating zero.
  if (path.size() < sizeof(sockaddr_un::sun_path)) {
    return path;
  }
  const std::string place = RuntimeFolder();
  if (place.empty()) {
    return {};
  }
  // The name takes 10 characters, 16 hex digits and 5 more for ".sock": 31, and 32 with the
  // terminator.
  char name[32];
  std::snprintf(name, sizeof name, "/velatrix-%016llx.sock",
                static_cast<unsigned long long>(PathHash(path)));
  path = place + name;
  return path.size() < sizeof(sockaddr_un::sun_path) ? path : std::string();
}

bool PeerIsSameUser(SystemHandle connection) {
  ucred peer{};
  socklen_t size = sizeof peer;
  // The kernel supplies these credentials, so the other process cannot claim another user's.
  return getsockopt(static_cast<int>(connection), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
         size == sizeof peer && peer.uid == getuid();
}

// Nothing is returned only while no message has been sent: no socket, nobody there, or another
// user's process. After that the result is a string, empty or shorter than `answerSize` if the
// exchange broke off.
std::optional<std::string> AskRunningInstance(const std::string& socketPath,
                                              std::string_view message, std::size_t answerSize,
                                              SystemHandle stop, int firstByteWithinMs) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (socketPath.empty() || socketPath.size() >= sizeof address.sun_path) {
    return std::nullopt;
  }
  // The address starts zeroed and the length was checked above, so the copied path stays
  // terminated.
  socketPath.copy(address.sun_path, socketPath.size());
  // Never blocking: a copy that hangs must not hang this one.
  const int stopReadEnd = static_cast<int>(stop);
  const int descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (descriptor < 0) {
    return std::nullopt;
  }
  // Each return after the socket is made goes through here, so the descriptor is closed once.
  const auto done = [descriptor](std::optional<std::string> answer) {
    close(descriptor);
    return answer;
  };
  // Nobody there, a full queue (a copy that takes no one), or someone else's process.
  if (connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      !PeerIsSameUser(descriptor)) {
    return done(std::nullopt);
  }
  // One clock covers sending and the wait for the first byte, so a slow send shortens the time
  // left for the answer.
  const auto started = std::chrono::steady_clock::now();
  // Waits for the socket to be ready for `events`, or for a stop; false on a stop, an error or,
  // before the first byte of the answer, the end of the patience.
  const auto await = [&](short events, bool patient) {
    for (;;) {
      int timeout = -1;
      if (!patient) {
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - started);
        // Worked out anew on each round, so signals do not lengthen the wait: of 2000 ms with 1500
        // gone, 500 remain. Once the time is up, 0 makes poll look without waiting.
        timeout = std::max(0, firstByteWithinMs - static_cast<int>(waited.count()));
      }
      // Without a stop descriptor only the first entry is polled; the second keeps its zero
      // `revents` and so never reads as a stop.
      pollfd waits[2] = {{descriptor, events, 0}, {stopReadEnd, POLLIN, 0}};
      const int ready = poll(waits, stopReadEnd >= 0 ? 2 : 1, timeout);
      if (ready < 0 && errno == EINTR) {
        continue;
      }
      // A stop wins over a ready socket. A hang-up or error counts as ready, so that the send or
      // recv that follows reports it.
      return ready > 0 && (waits[1].revents & POLLIN) == 0 && waits[0].revents != 0;
    }
  };
  for (std::size_t sent = 0; sent < message.size();) {
    if (!await(POLLOUT, false)) {
      return done(std::string());
    }
    const ssize_t wrote =
        send(descriptor, message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
    // Readiness can be gone by the time of the call; the loop then waits again.
    if (wrote < 0 && (errno == EINTR || errno == EAGAIN)) {
      continue;
    }
    if (wrote <= 0) {
      return done(std::string());
    }
    sent += static_cast<std::size_t>(wrote);
  }
  std::string answer(answerSize, '\0');
  for (std::size_t got = 0; got < answerSize;) {
    // Once a byte has arrived the wait has no time limit; the rest, a closed connection, an error
    // or a stop ends it.
    if (!await(POLLIN, got > 0)) {
      answer.resize(got);
      return done(answer);
    }
    const ssize_t read = recv(descriptor, answer.data() + got, answerSize - got, 0);
    if (read < 0 && (errno == EINTR || errno == EAGAIN)) {
      continue;
    }
    if (read <= 0) {
      // Cut to what arrived, so that the caller can tell a broken answer by its length.
      answer.resize(got);
      return done(answer);
    }
    got += static_cast<std::size_t>(read);
  }
  return done(answer);
}

}  // namespace velatrix
