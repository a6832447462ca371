/*
 * Reads the locale's number, date and time conventions into a LocaleFormats and later writes
 * calendar times by them. The patterns are strftime formats kept as UTF-16; Format narrows them
 * again, and the finished text is widened at the end. Writing uses the patterns stored, but names
 * of days and months come from the locale in force at that moment.
 */
#include "platform/locale_format.h"

#include <langinfo.h>

#include <algorithm>
#include <clocale>
#include <ctime>
#include <limits>

#include "platform/code_page.h"

namespace velatrix {
namespace {

std::string Format(std::u16string_view pattern, const std::tm& time) {
  char buffer[128];
  // A result that does not fit in the buffer has length 0 and becomes an empty string.
  const std::size_t length = std::strftime(buffer, sizeof buffer, ToNarrow(pattern).c_str(), &time);
  return {buffer, length};
}

std::int64_t CurrentUtcOffsetSeconds() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Seconds east of UTC, daylight saving included: 3600 for one hour ahead, negative to the west.
  return local.tm_gmtoff;
}

std::tm ToTm(const CalendarTime& time) {
  std::tm calendar{};
  // Every year the listing shows fits; glibc writes the year from tm_year alone.
  calendar.tm_year = static_cast<int>(std::clamp<std::int64_t>(
      time.year - 1900, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  // std::tm counts months from 0, so March, 3 here, becomes 2.
  calendar.tm_mon = time.month - 1;
  calendar.tm_mday = time.day;
  calendar.tm_hour = time.hour;
  calendar.tm_min = time.minute;
  calendar.tm_sec = time.second;
  // Copied as they are, so they have to count as std::tm does, with Sunday and January 1 as 0.
  calendar.tm_wday = time.weekday;
  calendar.tm_yday = time.dayOfYear;
  return calendar;
}

}  // namespace

LocaleFormats CurrentLocaleFormats() {
  return {FromNarrow(std::localeconv()->decimal_point),
          CurrentUtcOffsetSeconds(),
          FromNarrow(nl_langinfo(D_FMT)),
          FromNarrow(nl_langinfo(T_FMT)),
          {}};
}

std::u16string FormatDateTime(const CalendarTime& time, const LocaleFormats& formats,
                              bool withTime) {
  const std::tm calendar = ToTm(time);
  std::string text = Format(formats.datePattern, calendar);
  if (withTime) {
    text += ' ';
    text += Format(formats.timePattern, calendar);
  }
  return FromNarrow(text);
}

}  // namespace velatrix
