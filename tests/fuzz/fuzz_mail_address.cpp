#include <cstdlib>
#include <string>

#include "core/page_rules.h"
#include "fuzz_input.h"

// A page writes the mail address: what leaves is the address as it was, or one shorter by what
// was dropped, with the same part before the fields and nothing more to drop.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string address = FuzzText(data, size);
  const std::u16string kept = velatrix::WithoutMailAttachments(address);
  const std::size_t query = address.find(u'?');
  if ((kept != address && kept.size() >= address.size()) ||
      kept.substr(0, query) != address.substr(0, query) ||
      velatrix::WithoutMailAttachments(kept) != kept) {
    std::abort();
  }
  return 0;
}
