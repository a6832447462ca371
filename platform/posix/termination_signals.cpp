#include "platform/termination_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <initializer_list>

namespace velatrix {
namespace {

// Two signals can strike two threads at the same moment: one exchange decides which came first.
std::atomic<bool> signalCaught{false};
static_assert(std::atomic<bool>::is_always_lock_free, "used in a signal handler");
int writeEnd = -1;

// Only async-signal-safe calls here.
void OnTerminationSignal(int number) {
  if (signalCaught.exchange(true)) {
    _exit(128 + number);
  }
  const int savedError = errno;
  const auto byte = static_cast<unsigned char>(number);
  if (write(writeEnd, &byte, 1) < 0) {
    // A full pipe already says that a signal came.
  }
  errno = savedError;
}

}  // namespace

SystemHandle CatchTerminationSignals() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
    return kNoSystemHandle;
  }
  writeEnd = ends[1];
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
    // A signal the starter had ignored (nohup, a background job) stays ignored.
    struct sigaction inherited {};
    if (sigaction(number, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN) {
      continue;
    }
    sigaction(number, &action, nullptr);
  }
  return ends[0];
}

int TakeCaughtSignal(SystemHandle readEnd) {
  unsigned char byte = 0;
  return readEnd >= 0 && read(static_cast<int>(readEnd), &byte, 1) == 1 ? byte : 0;
}

}  // namespace velatrix
