#include "platform/mime_types.h"

#include <windows.h>

#include <algorithm>

#include "core/text.h"
#include "platform/windows/wide_path.h"

namespace velatrix {
namespace {

// A MIME type is at most 255 characters; a value much longer is no type, and is not read.
constexpr DWORD kLongestValue = 1024 * sizeof(wchar_t);

// An extension names its own key under HKEY_CLASSES_ROOT only: a backslash would name a key
// below another, and a NUL would end the name early. Key names are at most 255 characters.
bool NamesOneKey(std::string_view extension) {
  return extension.size() >= 2 && extension.size() <= 255 && extension.front() == '.' &&
         std::none_of(extension.begin(), extension.end(), [](char c) {
           return c == '\\' || c == '/' || static_cast<unsigned char>(c) < 0x20;
         });
}

// A type fit for a response's header: printable ASCII, nothing that could end the header.
bool IsPrintableAscii(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= 0x20 && c < 0x7F; });
}

// The extension key's "Content Type": a text, plain or expandable, as stored (nothing expanded),
// up to its first NUL. None when the key or the value is missing, empty, of another kind or
// too long.
std::optional<std::string> RegistryContentType(std::string_view extension) {
  if (!NamesOneKey(extension)) {
    return std::nullopt;
  }
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, WidePath(extension).c_str(), 0, KEY_QUERY_VALUE, &key) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  std::u16string value(kLongestValue / sizeof(wchar_t), u'\0');
  DWORD kind = REG_NONE;
  DWORD size = kLongestValue;
  const LSTATUS status = RegQueryValueExW(key, L"Content Type", nullptr, &kind,
                                          reinterpret_cast<BYTE*>(value.data()), &size);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS || (kind != REG_SZ && kind != REG_EXPAND_SZ)) {
    return std::nullopt;
  }
  value.resize(std::min<std::size_t>(size / sizeof(wchar_t), value.size()));
  value.resize(std::min(value.find(u'\0'), value.size()));
  if (value.empty() || !IsPrintableAscii(value)) {
    return std::nullopt;
  }
  return ToUtf8(value);
}

}  // namespace

std::optional<std::string> ContentTypeForExtension(std::string_view extension) {
  if (std::optional<std::string> type = RegistryContentType(extension)) {
    return type;
  }
  static const ContentTypes kBuiltIn = ContentTypes::WebEssentials();
  return kBuiltIn.ForExtension(extension);
}

}  // namespace velatrix
