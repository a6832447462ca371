#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace velatrix {

// The decimal separator of the user's LC_NUMERIC.
std::u16string DecimalSeparator();

// The offset of local time from UTC in force now, in seconds.
std::int64_t CurrentUtcOffsetSeconds();

// A calendar time in the user's LC_TIME: the short date ("%x"), and with `withTime` a space
// and the long time ("%X").
std::u16string FormatDateTime(const std::tm& time, bool withTime);

}  // namespace velatrix
