#include "platform/calendar_time.h"

#include <gtest/gtest.h>

namespace velatrix {
namespace {

TEST(CalendarTimeOf, CountsTheGregorianCalendarBothWaysFrom1970) {
  const struct {
    std::int64_t seconds;
    CalendarTime time;
  } cases[] = {
      {0, {1970, 1, 1, 0, 0, 0, 4, 0}},
      {-1, {1969, 12, 31, 23, 59, 59, 3, 364}},
      {951'782'400, {2000, 2, 29, 0, 0, 0, 2, 59}},
      {978'220'800, {2000, 12, 31, 0, 0, 0, 0, 365}},
      {-2'203'891'200, {1900, 3, 1, 0, 0, 0, 4, 59}},
      {1'772'892'309, {2026, 3, 7, 14, 5, 9, 6, 65}},
      // The ends of what a listing shows, and those of the system's own calendar on Windows.
      {-11'644'473'600, {1601, 1, 1, 0, 0, 0, 1, 0}},
      {910'670'515'199, {30827, 12, 31, 23, 59, 59, 5, 364}},
      {910'692'730'084, {30828, 9, 14, 2, 48, 4, 4, 257}},
      {-933'981'677'284, {-27627, 4, 19, 21, 11, 56, 4, 108}},
  };
  for (const auto& c : cases) {
    const CalendarTime time = CalendarTimeOf(c.seconds);
    EXPECT_EQ((std::tuple{time.year, time.month, time.day, time.hour, time.minute, time.second,
                          time.weekday, time.dayOfYear}),
              (std::tuple{c.time.year, c.time.month, c.time.day, c.time.hour, c.time.minute,
                          c.time.second, c.time.weekday, c.time.dayOfYear}))
        << c.seconds;
  }
}

}  // namespace
}  // namespace velatrix
