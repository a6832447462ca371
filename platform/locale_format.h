#pragma once

#include <cstdint>
#include <string>

#include "platform/calendar_time.h"

namespace velatrix {

// What the user's locale says about writing numbers and times, read at one moment, so that every
// line of one listing is written alike.
struct LocaleFormats {
  std::u16string decimalSeparator;
  std::int64_t utcOffsetSeconds = 0;  // of local time from UTC, in force when read
  // The locale's short date and long time, in the system's own notation for them, and the
  // locale they are of where the system needs it to write them.
  std::u16string datePattern;
  std::u16string timePattern;
  std::u16string localeName;
};

// The user's locale and time zone, as they are now.
LocaleFormats CurrentLocaleFormats();

// A calendar time in the formats read: the short date, and with `withTime` a space and the
// long time. A year the system cannot write shows as the nearest one it can.
std::u16string FormatDateTime(const CalendarTime& time, const LocaleFormats& formats,
                              bool withTime);

}  // namespace velatrix
