#include "platform/code_page.h"

#include <windows.h>

#include <climits>

namespace velatrix {
namespace {

// Characters the code page lacks become its own substitute character, never a look-alike of
// theirs ("＼" is no backslash): the system's best fit is left out.
DWORD NarrowingFlags(UINT codePage) {
  return codePage == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
}

}  // namespace

std::string NarrowCharsetName() {
  const UINT codePage = GetACP();
  switch (codePage) {
    case CP_UTF8: return "UTF-8";
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "EUC-KR";
    case 950: return "Big5";
    default:
      // 874 and 1250 to 1258, the other code pages of Windows' locales, by their own names.
      return "windows-" + std::to_string(codePage);
  }
}

std::string ToNarrow(std::u16string_view text) {
  // A text longer than the system's count of units converts to nothing, never to a part of it.
  if (text.empty() || text.size() > INT_MAX) {
    return {};
  }
  const UINT codePage = GetACP();
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  const int units = static_cast<int>(text.size());
  const int length = WideCharToMultiByte(codePage, NarrowingFlags(codePage), wide, units, nullptr,
                                         0, nullptr, nullptr);
  if (length <= 0) {
    return {};
  }
  std::string narrow(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(codePage, NarrowingFlags(codePage), wide, units, narrow.data(), length,
                      nullptr, nullptr);
  return narrow;
}

std::u16string FromNarrow(std::string_view bytes) {
  if (bytes.empty() || bytes.size() > INT_MAX) {
    return {};
  }
  const int count = static_cast<int>(bytes.size());
  const int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), count, nullptr, 0);
  if (length <= 0) {
    return {};
  }
  std::u16string text(static_cast<std::size_t>(length), u'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), count, reinterpret_cast<wchar_t*>(text.data()),
                      length);
  return text;
}

}  // namespace velatrix
