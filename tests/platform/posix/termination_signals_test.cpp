#include "platform/termination_signals.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <pthread.h>
#include <sys/wait.h>

#include <atomic>
#include <csignal>
#include <thread>

namespace velatrix {
namespace {

TEST(TerminationSignals, TheFirstIsToldTheSecondEndsTheProcess) {
  EXPECT_EXIT(
      {
        const SystemHandle caught = CatchTerminationSignals();
        if (caught == kNoSystemHandle || TakeCaughtSignal(caught) != 0) {
          _exit(1);
        }
        std::raise(SIGHUP);
        if (TakeCaughtSignal(caught) != SIGHUP) {
          _exit(2);
        }
        std::raise(SIGINT);
        _exit(3);
      },
      ::testing::ExitedWithCode(128 + SIGINT), "");
}

// Two signals that strike two threads at the same moment: one of them still ends the process.
TEST(TerminationSignals, TwoAtOnceOnTwoThreadsEndTheProcess) {
  const auto endedBySecond = [](int status) {
    return WIFEXITED(status) &&
           (WEXITSTATUS(status) == 128 + SIGTERM || WEXITSTATUS(status) == 128 + SIGINT);
  };
  for (int attempt = 0; attempt < 1000; ++attempt) {
    EXPECT_EXIT(
        {
          CatchTerminationSignals();
          std::atomic<bool> go{false};
          const auto strike = [&go](int number) {
            while (!go.load()) {
            }
            pthread_kill(pthread_self(), number);
          };
          std::thread first(strike, SIGTERM);
          std::thread second(strike, SIGINT);
          go = true;
          first.join();
          second.join();
          _exit(0);
        },
        endedBySecond, "");
  }
}

}  // namespace
}  // namespace velatrix
