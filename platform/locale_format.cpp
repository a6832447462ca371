/*
 * Writes the decimal separator and calendar times as the process's current C locale has them,
 * along with the present offset from UTC. The C library produces narrow bytes, which FromNarrow
 * turns into UTF-16.
 */
#include "platform/locale_format.h"

#include <clocale>

#include "platform/code_page.h"

namespace velatrix {
namespace {

std::string Format(const char* format, const std::tm& time) {
  char buffer[128];
  const std::size_t length = std::strftime(buffer, sizeof buffer, format, &time);
  // strftime returns 0 when the text does not fit, and the buffer is then unspecified; taking
  // exactly `length` bytes gives an empty string.
  return {buffer, length};
}

}  // namespace

std::u16string DecimalSeparator() {
  return FromNarrow(std::localeconv()->decimal_point);
}

std::int64_t CurrentUtcOffsetSeconds() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_gmtoff;
}

std::u16string FormatDateTime(const std::tm& time, bool withTime) {
  std::string text = Format("%x", time);
  if (withTime) {
    text += ' ';
    text += Format("%X", time);
  }
  return FromNarrow(text);
}

}  // namespace velatrix
