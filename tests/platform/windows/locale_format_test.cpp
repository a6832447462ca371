#include "platform/locale_format.h"

#include <gtest/gtest.h>

#include "support/user_locale.h"

namespace velatrix {
namespace {

// 2026-03-07 14:05:09, in seconds since 1970.
constexpr std::int64_t kAfternoon = 1'772'892'309;

std::u16string Written(std::int64_t seconds, bool withTime = true) {
  return FormatDateTime(CalendarTimeOf(seconds), CurrentLocaleFormats(), withTime);
}

TEST_F(InChineseLocale, WritesTheUsersShortDateAndLongTime) {
  EXPECT_EQ(CurrentLocaleFormats().decimalSeparator, u".");
  EXPECT_EQ(Written(kAfternoon), u"2026/3/7 14:05:09");
  EXPECT_EQ(Written(kAfternoon, false), u"2026/3/7");
}

TEST_F(InEnglishLocale, WritesTheUsersShortDateAndLongTime) {
  EXPECT_EQ(CurrentLocaleFormats().decimalSeparator, u".");
  EXPECT_EQ(Written(kAfternoon), u"3/7/2026 2:05:09 PM");
  EXPECT_EQ(Written(kAfternoon, false), u"3/7/2026");
}

TEST_F(InGermanLocale, WritesTheUsersShortDateAndLongTime) {
  EXPECT_EQ(CurrentLocaleFormats().decimalSeparator, u",");
  // Windows writes day and month with two digits, wine with as many as they need.
  EXPECT_TRUE(Written(kAfternoon) == u"07.03.2026 14:05:09" ||
              Written(kAfternoon) == u"7.3.2026 14:05:09");
}

// The system writes the years 1601 to 30827; a year beyond shows as the nearest moment it can.
TEST_F(InEnglishLocale, WritesYearsTheSystemCannotAsItsEnds) {
  const struct {
    std::int64_t seconds;
    std::u16string text;
  } cases[] = {
      {-11'644'473'600, u"1/1/1601 12:00:00 AM"},    {-11'644'473'601, u"1/1/1601 12:00:00 AM"},
      {-933'981'677'284, u"1/1/1601 12:00:00 AM"},   {910'670'515'199, u"12/31/30827 11:59:59 PM"},
      {910'670'515'200, u"12/31/30827 11:59:59 PM"}, {910'692'730'084, u"12/31/30827 11:59:59 PM"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Written(c.seconds), c.text) << c.seconds;
  }
}

}  // namespace
}  // namespace velatrix
