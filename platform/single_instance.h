#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/system_handle.h"

namespace velatrix {

// The engine's storage folder can be open in one process only: the process that holds this lock
// on a folder keeps it, and every later copy hands its window over to that process.
class InstanceLock {
 public:
  // The lock on `folder`, or nothing while another process holds it. Where the folder can take no
  // lock file, a lock that is not held: no other copy can be found through the folder either.
  // Where something other than a regular file stands in the lock file's place (a link, a pipe, a
  // folder), a lock that is not held and says so in Obstacle(): a copy that went on would open
  // the storage a running copy may hold.
  static std::optional<InstanceLock> TryTake(const std::string& folder);

  [[nodiscard]] bool Held() const { return handle_ != kNoSystemHandle; }
  // What stands in the lock file's place, for the user; empty when nothing does.
  [[nodiscard]] const std::string& Obstacle() const { return obstacle_; }

  InstanceLock(InstanceLock&& other) noexcept;
  InstanceLock& operator=(InstanceLock&& other) noexcept;
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  ~InstanceLock();

 private:
  explicit InstanceLock(SystemHandle handle, std::string obstacle = {})
      : handle_(handle), obstacle_(std::move(obstacle)) {}
  // The open lock file.
  SystemHandle handle_;
  std::string obstacle_;
};

// Where the process that holds a folder's lock listens for later copies: in the folder itself,
// or, when that path is too long for a local socket, in the user's runtime folder under a name
// made from the folder's path. Empty when there is no such place.
std::string InstanceSocketPath(const std::string& folder);

// Whether the other end of the connected local socket `connection` runs as this process's user.
bool PeerIsSameUser(SystemHandle connection);

// Sends `message` to the process of this user that listens at `socketPath` and waits for its
// answer of `answerSize` bytes: `firstByteWithinMs` for its first byte, then as long as it takes.
// Nothing when no such process takes connections there; less than asked for when it went away
// before answering in full, did not begin in time, or `stop` (what CatchTerminationSignals gave,
// or kNoSystemHandle) became readable first.
std::optional<std::string> AskRunningInstance(const std::string& socketPath,
                                              std::string_view message, std::size_t answerSize,
                                              SystemHandle stop, int firstByteWithinMs);

}  // namespace velatrix
