#include <cstdlib>
#include <string>

#include "fuzz_input.h"
#include "scheme/listing.h"
#include "scheme/local_url.h"

namespace {

// Reads the script string that starts at `at` (after its opening quote) the way a script engine
// does, for the escapes the listing writes; the end is left just after the closing quote.
std::u16string ReadScriptString(const std::u16string& line, std::size_t& at) {
  std::u16string text;
  while (at < line.size() && line[at] != u'"') {
    if (line[at] != u'\\') {
      text += line[at++];
      continue;
    }
    if (at + 1 >= line.size()) {
      std::abort();
    }
    if (line[at + 1] != u'u') {
      text += line[at + 1];
      at += 2;
      continue;
    }
    if (at + 6 > line.size()) {
      std::abort();
    }
    text += static_cast<char16_t>(
        std::stoi(std::string(line.begin() + at + 2, line.begin() + at + 6), nullptr, 16));
    at += 6;
  }
  if (at >= line.size()) {
    std::abort();
  }
  ++at;
  return text;
}

}  // namespace

// A file's name on disk is anyone's: in its listing line it stays one string of one script, and
// its link another.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string name = FuzzText(data, size);
  static const velatrix::ListingFormat format(velatrix::CurrentLocaleFormats());
  const std::u16string line = format.Line({name});
  const std::u16string head = u"<script>addRow(\"";
  const std::u16string tail = u"\");</script>\r\n";
  if (line.rfind(head, 0) != 0 || line.size() < head.size() + tail.size() ||
      line.compare(line.size() - tail.size(), tail.size(), tail) != 0) {
    std::abort();
  }
  // Nothing in between can end the script element or the line.
  const std::u16string inner = line.substr(head.size(), line.size() - head.size() - tail.size());
  if (inner.find_first_of(u"<>\r\n\u2028\u2029") != std::u16string::npos) {
    std::abort();
  }
  std::size_t at = head.size();
  if (ReadScriptString(line, at) != name || line.compare(at, 2, u",\"") != 0) {
    std::abort();
  }
  at += 2;
  if (ReadScriptString(line, at) != velatrix::PercentEncode(name)) {
    std::abort();
  }
  return 0;
}
