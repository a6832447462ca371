#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace velatrix {

// What the user's locale says about writing numbers and times, read at one moment.
struct LocaleFormats {
  std::u16string decimalSeparator;    // of LC_NUMERIC
  std::int64_t utcOffsetSeconds = 0;  // of local time from UTC, in force when read
  std::string dateFormat;             // LC_TIME's short date, as "%x" writes it
  std::string timeFormat;             // LC_TIME's long time, as "%X" writes it
};

// The user's LC_NUMERIC and LC_TIME, and the time zone, as they are now.
LocaleFormats CurrentLocaleFormats();

// A calendar time in the formats read: the short date, and with `withTime` a space and the
// long time.
std::u16string FormatDateTime(const std::tm& time, const LocaleFormats& formats, bool withTime);

}  // namespace velatrix
