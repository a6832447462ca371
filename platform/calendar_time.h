#pragma once

#include <cstdint>

namespace velatrix {

// A moment as a calendar shows it, in the Gregorian calendar carried back before its start.
struct CalendarTime {
  std::int64_t year = 1970;  // 0 is 1 BC, and so on back
  int month = 1;             // 1 to 12
  int day = 1;               // 1 to 31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int weekday = 4;    // 0 is Sunday
  int dayOfYear = 0;  // 0 is the first of January
};

// The calendar time of a count of seconds since 1970-01-01 00:00:00, in the same zone. Plain
// arithmetic: every count has one, far beyond any year a system can show.
CalendarTime CalendarTimeOf(std::int64_t secondsSince1970);

}  // namespace velatrix
