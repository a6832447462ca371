#pragma once

#include <gtest/gtest.h>

#include <clocale>

// Runs the rest of a test's scope in a locale of its own, on this thread only.
class InLocale {
 public:
  explicit InLocale(const char* name) : locale_(newlocale(LC_ALL_MASK, name, nullptr)) {
    EXPECT_NE(locale_, nullptr) << name << " is not installed";
    previous_ = uselocale(locale_ != nullptr ? locale_ : LC_GLOBAL_LOCALE);
  }
  ~InLocale() {
    uselocale(previous_);
    if (locale_ != nullptr) {
      freelocale(locale_);
    }
  }
  InLocale(const InLocale&) = delete;
  InLocale& operator=(const InLocale&) = delete;

 private:
  locale_t locale_;
  locale_t previous_;
};
