#include "platform/standard_streams.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <initializer_list>
#include <string>

namespace velatrix {
namespace {

bool IsNullDevice(int descriptor) {
  struct stat null {};
  struct stat found {};
  return stat("/dev/null", &null) == 0 && fstat(descriptor, &found) == 0 &&
         S_ISCHR(found.st_mode) && found.st_rdev == null.st_rdev;
}

// In a child that closed `closed` and keeps a pipe on the others: a bit for each of 0, 1 and 2
// that is not what it should be afterwards (/dev/null where closed, the pipe where not), 8 when
// the call said it failed.
int WrongDescriptors(std::initializer_list<int> closed) {
  int ends[2];
  if (pipe(ends) != 0) {
    return -1;
  }
  const pid_t child = fork();
  if (child == 0) {
    for (const int descriptor : {0, 1, 2}) {
      dup2(ends[1], descriptor);
    }
    for (const int descriptor : closed) {
      close(descriptor);
    }
    int wrong = FillClosedStandardStreams() ? 0 : 8;
    struct stat written {};
    fstat(ends[1], &written);
    for (const int descriptor : {0, 1, 2}) {
      bool wasClosed = false;
      for (const int c : closed) {
        wasClosed = wasClosed || c == descriptor;
      }
      struct stat now {};
      const bool isPipe = fstat(descriptor, &now) == 0 && now.st_ino == written.st_ino;
      if (wasClosed ? !IsNullDevice(descriptor) : !isPipe) {
        wrong |= 1 << descriptor;
      }
    }
    _exit(wrong);
  }
  close(ends[0]);
  close(ends[1]);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FillClosedStandardStreams, OpensTheNullDeviceOnlyWhereClosed) {
  const struct {
    const char* row;
    std::initializer_list<int> closed;
  } cases[] = {
      {"none", {}},        {"all three", {0, 1, 2}}, {"output and error", {1, 2}},
      {"input only", {0}}, {"error only", {2}},      {"input and error", {0, 2}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WrongDescriptors(c.closed), 0) << c.row;
  }
}

}  // namespace
}  // namespace velatrix
