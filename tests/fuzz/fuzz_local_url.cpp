#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/text.h"
#include "fuzz_input.h"
#include "scheme/local_url.h"

namespace {

// How many times "%2F" or "%2f", the escaped slash, appears in `text`.
std::size_t EscapedSlashes(const std::u16string& text) {
  std::size_t count = 0;
  for (std::size_t at = text.find(u"%2"); at != std::u16string::npos;
       at = text.find(u"%2", at + 1)) {
    if (at + 2 < text.size() && (text[at + 2] == u'F' || text[at + 2] == u'f')) {
      ++count;
    }
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string text = FuzzText(data, size);
  const velatrix::Parsed<std::u16string> path = velatrix::ParseLocalUrl(text);
  // A path always has its drive's colon and backslash, and never a forward slash from the URL
  // unless it was escaped.
  if (path && path->find(u":\\") == std::u16string::npos) {
    std::abort();
  }
  if (path && static_cast<std::size_t>(std::count(path->begin(), path->end(), u'/')) >
                  EscapedSlashes(text)) {
    std::abort();
  }
  // Decoding never grows the text: every escape stands for fewer characters than it takes.
  const velatrix::Parsed<std::u16string> decoded = velatrix::PercentDecode(text);
  if (decoded && decoded->size() > text.size()) {
    std::abort();
  }
  // The link a listing writes for a file name leads back to that name's bytes (the fuzzer runs in
  // the C locale, read as UTF-8).
  const std::string name(reinterpret_cast<const char*>(data), size);
  const std::u16string link = velatrix::PercentEncode(velatrix::FromFileName(name));
  const velatrix::Parsed<std::u16string> back = velatrix::PercentDecode(link);
  if (!back || velatrix::ToFileName(*back) != name) {
    std::abort();
  }
  return 0;
}
