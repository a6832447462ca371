#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

// Tests of one user's locale run in the ctest entry that starts them in it (tests/CMakeLists.txt)
// and are skipped in any other: the locale is the process's, set before it starts.
class UserLocaleTest : public ::testing::Test {
 protected:
  explicit UserLocaleTest(std::wstring name) : name_(std::move(name)) {}
  void SetUp() override {
    wchar_t user[LOCALE_NAME_MAX_LENGTH] = {};
    GetUserDefaultLocaleName(user, LOCALE_NAME_MAX_LENGTH);
    if (name_ != user) {
      GTEST_SKIP() << "runs where the user's locale is the one this test is about";
    }
  }

 private:
  std::wstring name_;
};

class InChineseLocale : public UserLocaleTest {
 protected:
  InChineseLocale() : UserLocaleTest(L"zh-CN") {}
};

class InEnglishLocale : public UserLocaleTest {
 protected:
  InEnglishLocale() : UserLocaleTest(L"en-US") {}
};

class InGermanLocale : public UserLocaleTest {
 protected:
  InGermanLocale() : UserLocaleTest(L"de-DE") {}
};
