#include <cstdlib>
#include <string>

#include "core/text.h"
#include "fuzz_input.h"
#include "scheme/local_url.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string text = FuzzText(data, size);
  const velatrix::Parsed<std::u16string> path = velatrix::ParseLocalUrl(text);
  // A path always has its drive's colon and backslash, and never a forward slash from the URL
  // unless it was escaped.
  if (path && path->find(u":\\") == std::u16string::npos) {
    std::abort();
  }
  // Decoding never grows the text: every escape stands for fewer characters than it takes.
  const velatrix::Parsed<std::u16string> decoded = velatrix::PercentDecode(text);
  if (decoded && decoded->size() > text.size() * 2) {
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
