#include "platform/calendar_time.h"

#include <gtest/gtest.h>

#include <ctime>

namespace velatrix {
namespace {

// The arithmetic agrees with the C library all through the years a listing shows, every nine
// days or so, at a moment that moves through the hours and the days of the week.
TEST(CalendarTimeOf, AgreesWithTheCLibrary) {
  constexpr std::int64_t kDay = 86'400;
  for (std::int64_t seconds = -933'981'677'284; seconds < 910'692'730'084;
       seconds += 9 * kDay + 3'607) {
    const auto count = static_cast<std::time_t>(seconds);
    std::tm expected{};
    ASSERT_NE(gmtime_r(&count, &expected), nullptr);
    const CalendarTime time = CalendarTimeOf(seconds);
    ASSERT_EQ((std::tuple{time.year, time.month, time.day, time.hour, time.minute, time.second,
                          time.weekday, time.dayOfYear}),
              (std::tuple{expected.tm_year + std::int64_t{1900}, expected.tm_mon + 1,
                          expected.tm_mday, expected.tm_hour, expected.tm_min, expected.tm_sec,
                          expected.tm_wday, expected.tm_yday}))
        << seconds;
  }
}

}  // namespace
}  // namespace velatrix
