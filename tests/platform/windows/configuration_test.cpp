#include "platform/configuration.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "support/utf8_path.h"

namespace velatrix {
namespace {

// Sets a variable in the process's own environment, as a launcher passes it, and unsets it after.
class ScopedWideVariable {
 public:
  ScopedWideVariable(const wchar_t* name, const wchar_t* value) : name_(name) {
    SetEnvironmentVariableW(name, value);
  }
  ~ScopedWideVariable() { SetEnvironmentVariableW(name_, nullptr); }
  ScopedWideVariable(const ScopedWideVariable&) = delete;
  ScopedWideVariable& operator=(const ScopedWideVariable&) = delete;

 private:
  const wchar_t* name_;
};

TEST(Configuration, TheDrivesKeepEveryCharacterOfTheirFolders) {
  // Neither name fits in the ANSI code page of an English locale.
  const ScopedWideVariable drives(L"VELATRIX_DRIVES", L"c=Z:\\tmp\\网站;d=D:\\données\\数据");
  const Configuration configuration = ReadConfiguration();
  EXPECT_TRUE(configuration.drives.ChosenByLauncher());
  EXPECT_EQ(configuration.drives.Setting(), Utf8Text(u8"c=Z:\\tmp\\网站;d=D:\\données\\数据"));
}

TEST(Configuration, AVariableSetButEmptyCounts) {
  const ScopedWideVariable sandbox(L"QTWEBENGINE_DISABLE_SANDBOX", L"");
  EXPECT_TRUE(ReadConfiguration().sandboxDisabled);
  const ScopedWideVariable drives(L"VELATRIX_DRIVES", L"");
  EXPECT_TRUE(ReadConfiguration().drives.ChosenByLauncher());
}

}  // namespace
}  // namespace velatrix
