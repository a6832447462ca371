#include "ui/page_dialogs.h"

#include <algorithm>

namespace velatrix {
namespace {

constexpr std::u16string_view kClipboardMarker = u"alert";

bool StartsWithIgnoringCase(std::u16string_view text, std::u16string_view lowerPrefix) {
  if (text.size() < lowerPrefix.size()) {
    return false;
  }
  for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
    char16_t c = text[i];
    if (c >= u'A' && c <= u'Z') {
      c = static_cast<char16_t>(c - u'A' + u'a');
    }
    if (c != lowerPrefix[i]) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<std::u16string> ClipboardTextOfDialog(std::u16string_view messageText) {
  if (!messageText.starts_with(kClipboardMarker)) {
    return std::nullopt;
  }
  return std::u16string(messageText.substr(kClipboardMarker.size()));
}

bool IsWebOrMailAddress(std::u16string_view url) {
  constexpr std::u16string_view kSchemes[] = {u"http:", u"https:", u"mailto:"};
  return std::ranges::any_of(
      kSchemes, [url](std::u16string_view scheme) { return StartsWithIgnoringCase(url, scheme); });
}

}  // namespace velatrix
