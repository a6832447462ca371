#include "platform/standard_streams.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace velatrix {
namespace {

TEST(FillClosedStandardStreams, GivesTheNullDeviceOnlyWhereClosed) {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  // As a program without a console starts.
  SetStdHandle(STD_ERROR_HANDLE, nullptr);
  EXPECT_TRUE(FillClosedStandardStreams());
  const HANDLE filled = GetStdHandle(STD_ERROR_HANDLE);
  SetStdHandle(STD_ERROR_HANDLE, error);
  ASSERT_NE(filled, nullptr);
  ASSERT_NE(filled, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetFileType(filled), static_cast<DWORD>(FILE_TYPE_CHAR)) << "the null device";
  DWORD written = 0;
  EXPECT_NE(WriteFile(filled, "lost", 4, &written, nullptr), 0);
  EXPECT_EQ(written, 4U);
  CloseHandle(filled);
  EXPECT_EQ(GetStdHandle(STD_INPUT_HANDLE), input);
  EXPECT_EQ(GetStdHandle(STD_OUTPUT_HANDLE), output);
}

}  // namespace
}  // namespace velatrix
