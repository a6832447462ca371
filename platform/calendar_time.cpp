#include "platform/calendar_time.h"

namespace velatrix {
namespace {

constexpr std::int64_t kSecondsPerDay = 86'400;
// The Gregorian calendar repeats every 400 years, which are 146097 days.
constexpr std::int64_t kDaysPerEra = 146'097;

// Rounds towards negative infinity, as the calendar counts before 1970 too.
constexpr std::int64_t FloorDivide(std::int64_t a, std::int64_t b) {
  return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

constexpr bool IsLeapYear(std::int64_t year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

}  // namespace

CalendarTime CalendarTimeOf(std::int64_t secondsSince1970) {
  const std::int64_t days = FloorDivide(secondsSince1970, kSecondsPerDay);
  const std::int64_t secondOfDay = secondsSince1970 - days * kSecondsPerDay;
  // Counted from 0000-03-01, so that the leap day ends each year of the count.
  const std::int64_t sinceMarch = days + 719'468;
  const std::int64_t era = FloorDivide(sinceMarch, kDaysPerEra);
  const std::int64_t dayOfEra = sinceMarch - era * kDaysPerEra;
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / (kDaysPerEra - 1)) / 365;
  const std::int64_t dayOfMarchYear =
      dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t monthFromMarch = (5 * dayOfMarchYear + 2) / 153;

  CalendarTime time;
  time.day = static_cast<int>(dayOfMarchYear - (153 * monthFromMarch + 2) / 5 + 1);
  time.month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  time.year = yearOfEra + era * 400 + (time.month <= 2 ? 1 : 0);
  time.hour = static_cast<int>(secondOfDay / 3600);
  time.minute = static_cast<int>(secondOfDay / 60 % 60);
  time.second = static_cast<int>(secondOfDay % 60);
  time.weekday = static_cast<int>(days + 4 - FloorDivide(days + 4, 7) * 7);
  // March 1 is day 59 of a common year, 60 of a leap year.
  const std::int64_t fromJanuary = dayOfMarchYear + (time.month <= 2 ? -306 : 59);
  time.dayOfYear =
      static_cast<int>(fromJanuary + (time.month > 2 && IsLeapYear(time.year) ? 1 : 0));
  return time;
}

}  // namespace velatrix
