#include "core/debugging_action.h"

#include <algorithm>
#include <string>

#include "core/text.h"

namespace velatrix {
namespace {

// Chromium's debugging hosts under chrome://, of every engine version the program runs on.
constexpr std::string_view kDebuggingHosts[] = {
    "badcastcrash",
    "crash",
    "crashdump",
    "delayeduithreadhang",
    "gpuclean",
    "gpucrash",
    "gpuhang",
    "gpu-java-crash",
    "hang",
    "heapcorruptioncrash",
    "inducebrowsercrashforrealz",
    "inducebrowserdcheckforrealz",
    "inducebrowserheapcorruption",
    "kill",
    "memory-exhaust",
    "memory-pressure-critical",
    "memory-pressure-moderate",
    "ppapiflashcrash",
    "ppapiflashhang",
    "quit",
    "restart",
    "shorthang",
    "uithreadhang",
};

// The address as the engine's parser has it before it looks at the parts: what it trims and
// what it drops, in lower case, with "\" for "/".
std::string Canonical(std::u16string_view url) {
  const auto trimmed = [](char16_t c) { return c <= u' '; };
  const auto first = std::ranges::find_if_not(url, trimmed);
  const auto last = std::find_if_not(url.rbegin(), url.rend(), trimmed).base();
  std::u16string kept;
  for (auto it = first; it < last; ++it) {
    if (*it != u'\t' && *it != u'\n' && *it != u'\r') {
      kept += *it == u'\\' ? u'/' : *it;
    }
  }
  return AsciiLower(ToUtf8(kept));
}

}  // namespace

bool IsEngineDebuggingAction(std::u16string_view url) {
  constexpr std::string_view kScheme = "chrome:";
  const std::string address = Canonical(url);
  if (!address.starts_with(kScheme)) {
    return false;
  }
  std::string_view rest = std::string_view(address).substr(kScheme.size());
  rest.remove_prefix(std::min(rest.find_first_not_of('/'), rest.size()));
  std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  if (const std::size_t at = host.rfind('@'); at != std::string_view::npos) {
    host.remove_prefix(at + 1);
  }
  host = host.substr(0, host.find(':'));
  const std::string plain = AsciiLower(ToUtf8(DecodePercentEscapes(FromUtf8(host))));
  return std::ranges::find(kDebuggingHosts, std::string_view(plain)) != std::end(kDebuggingHosts);
}

}  // namespace velatrix
