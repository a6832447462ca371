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

// Mail programs split the fields after the first "?" at "&"; Evolution also reads "&amp;" as one.
// A ";" or a further "?" ends a field too, for any program that reads them so: a field that is
// kept keeps the separator before it.
constexpr std::u16string_view kFieldSeparators = u"&;?";

// A field's name as mail programs compare it: up to the first "=", percent-decoded once, in any
// letter case; spaces before it (or a "+" for one) are passed over too. Every name that begins
// with "attach" is taken for one: Evolution, KMail, Claws Mail and Thunderbird have known
// "attach" and "attachment".
bool AttachesAFile(std::u16string_view field) {
  const std::u16string decoded = DecodePercentEscapes(field.substr(0, field.find(u'=')));
  const auto padding = [](char16_t c) { return c <= u' ' || c == u'+'; };
  const auto begin = std::ranges::find_if_not(decoded, padding);
  return StartsWithIgnoringCase(std::u16string_view(begin, decoded.end()), u"attach");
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

std::u16string WithoutMailAttachments(std::u16string_view mailAddress) {
  const std::size_t query = mailAddress.find(u'?');
  std::u16string kept(mailAddress.substr(0, query));
  if (query == std::u16string_view::npos) {
    return kept;
  }
  char16_t separator = u'?';
  bool firstKept = true;
  std::size_t start = query + 1;
  while (true) {
    const std::size_t end = mailAddress.find_first_of(kFieldSeparators, start);
    const std::u16string_view field = mailAddress.substr(start, end - start);
    if (!AttachesAFile(field)) {
      kept += firstKept ? u'?' : separator;
      kept += field;
      firstKept = false;
    }
    if (end == std::u16string_view::npos) {
      return kept;
    }
    separator = mailAddress[end];
    start = end + 1;
  }
}

}  // namespace velatrix
