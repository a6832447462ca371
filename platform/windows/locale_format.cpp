#include "platform/locale_format.h"

#include <windows.h>

#include <algorithm>

namespace velatrix {
namespace {

// The first and the last moment a SYSTEMTIME holds: 1601-01-01 00:00:00 and
// 30827-12-31 23:59:59.
constexpr std::int64_t kFirstShown = -11'644'473'600;
constexpr std::int64_t kLastShown = 910'670'515'199;

// A text of the program as the system takes it; none for an empty one, which leaves the choice
// to the system (the user's locale, the locale's own pattern).
const wchar_t* WideOrNone(const std::u16string& text) {
  return text.empty() ? nullptr : reinterpret_cast<const wchar_t*>(text.c_str());
}

// What a call that writes a text of the system's into a buffer of a given size writes: the
// call is asked for the size first.
template <typename Write>
std::u16string Written(Write write) {
  const int length = write(nullptr, 0);
  if (length <= 0) {
    return {};
  }
  std::u16string text(static_cast<std::size_t>(length), u'\0');
  const int written = write(reinterpret_cast<wchar_t*>(text.data()), length);
  text.resize(written > 0 ? static_cast<std::size_t>(written - 1) : 0);
  return text;
}

std::u16string LocaleText(const wchar_t* locale, LCTYPE item) {
  return Written([&](wchar_t* out, int size) { return GetLocaleInfoEx(locale, item, out, size); });
}

std::int64_t CurrentUtcOffsetSeconds() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  FILETIME local;
  if (!FileTimeToLocalFileTime(&now, &local)) {
    return 0;
  }
  const auto count = [](const FILETIME& time) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) |
                                     time.dwLowDateTime);
  };
  return (count(local) - count(now)) / 10'000'000;
}

// The time as a SYSTEMTIME; one before the first moment it holds or after the last shows as
// that moment.
SYSTEMTIME ToSystemTime(const CalendarTime& wanted) {
  CalendarTime time = wanted;
  if (time.year < 1601) {
    time = CalendarTimeOf(kFirstShown);
  } else if (time.year > 30827) {
    time = CalendarTimeOf(kLastShown);
  }
  SYSTEMTIME system{};
  system.wYear = static_cast<WORD>(time.year);
  system.wMonth = static_cast<WORD>(time.month);
  system.wDayOfWeek = static_cast<WORD>(time.weekday);
  system.wDay = static_cast<WORD>(time.day);
  system.wHour = static_cast<WORD>(time.hour);
  system.wMinute = static_cast<WORD>(time.minute);
  system.wSecond = static_cast<WORD>(time.second);
  return system;
}

}  // namespace

LocaleFormats CurrentLocaleFormats() {
  // One locale for all of it, even if the user picks another meanwhile.
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  if (GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH) == 0) {
    wcscpy_s(name, LOCALE_NAME_INVARIANT);
  }
  LocaleFormats formats;
  formats.decimalSeparator = LocaleText(name, LOCALE_SDECIMAL);
  formats.utcOffsetSeconds = CurrentUtcOffsetSeconds();
  formats.datePattern = LocaleText(name, LOCALE_SSHORTDATE);
  formats.timePattern = LocaleText(name, LOCALE_STIMEFORMAT);
  formats.localeName = reinterpret_cast<const char16_t*>(name);
  return formats;
}

std::u16string FormatDateTime(const CalendarTime& time, const LocaleFormats& formats,
                              bool withTime) {
  const SYSTEMTIME system = ToSystemTime(time);
  const wchar_t* locale = WideOrNone(formats.localeName);
  // A pattern the system gave writes as it says; without one, the locale's own short date and
  // long time.
  const wchar_t* datePattern = WideOrNone(formats.datePattern);
  const wchar_t* timePattern = WideOrNone(formats.timePattern);
  std::u16string text = Written([&](wchar_t* out, int size) {
    return GetDateFormatEx(locale, datePattern == nullptr ? DATE_SHORTDATE : 0, &system,
                           datePattern, out, size, nullptr);
  });
  if (withTime) {
    text += u' ';
    text += Written([&](wchar_t* out, int size) {
      return GetTimeFormatEx(locale, 0, &system, timePattern, out, size);
    });
  }
  return text;
}

}  // namespace velatrix
