#include "platform/locale_format.h"

#include <langinfo.h>

#include <clocale>

#include "platform/code_page.h"

namespace velatrix {
namespace {

std::string Format(const std::string& format, const std::tm& time) {
  char buffer[128];
  const std::size_t length = std::strftime(buffer, sizeof buffer, format.c_str(), &time);
  return {buffer, length};
}

std::int64_t CurrentUtcOffsetSeconds() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_gmtoff;
}

}  // namespace

LocaleFormats CurrentLocaleFormats() {
  return {FromNarrow(std::localeconv()->decimal_point), CurrentUtcOffsetSeconds(),
          nl_langinfo(D_FMT), nl_langinfo(T_FMT)};
}

std::u16string FormatDateTime(const std::tm& time, const LocaleFormats& formats, bool withTime) {
  std::string text = Format(formats.dateFormat, time);
  if (withTime) {
    text += ' ';
    text += Format(formats.timeFormat, time);
  }
  return FromNarrow(text);
}

}  // namespace velatrix
