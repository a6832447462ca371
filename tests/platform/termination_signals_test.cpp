#include "platform/termination_signals.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>

namespace velatrix {
namespace {

TEST(TerminationSignals, TheFirstIsToldTheSecondEndsTheProcess) {
  EXPECT_EXIT(
      {
        const int caught = CatchTerminationSignals();
        if (caught < 0 || TakeCaughtSignal(caught) != 0) {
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

}  // namespace
}  // namespace velatrix
