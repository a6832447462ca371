#include "core/page_rules.h"

#include <algorithm>

#include "core/text.h"

namespace velatrix {
namespace {

constexpr std::u16string_view kClipboardMarker = u"alert";

bool StartsWithIgnoringCase(std::u16string_view text, std::u16string_view lowerPrefix) {
  return AsciiLower(text.substr(0, lowerPrefix.size())) == lowerPrefix;
}

bool IsLocalAddress(std::u16string_view url) {
  return StartsWithIgnoringCase(url, u"local1:");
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

bool MayNavigateTo(std::u16string_view url) {
  constexpr std::u16string_view kSchemes[] = {
      u"about", u"blob",       u"data",   u"file",   u"filesystem", u"http",
      u"https", u"javascript", u"local1", u"mailto", u"qrc",        u"view-source",
  };
  const std::size_t colon = url.find(u':');
  if (colon == std::u16string_view::npos) {
    return false;
  }
  const std::u16string scheme = AsciiLower(url.substr(0, colon));
  return std::ranges::find(kSchemes, std::u16string_view(scheme)) != std::end(kSchemes);
}

bool MayRedirectTo(std::u16string_view target, std::u16string_view askedBefore) {
  return !IsLocalAddress(target) || IsLocalAddress(askedBefore);
}

}  // namespace velatrix
