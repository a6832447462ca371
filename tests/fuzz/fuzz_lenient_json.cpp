#include <cstdlib>

#include "core/launch_argument.h"
#include "core/lenient_json.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string text = FuzzText(data, size);
  const velatrix::Parsed<velatrix::JsonMembers> result = velatrix::ReadLenientObject(text);
  if (!result) {
    if (result.Error().position > text.size()) {
      std::abort();
    }
    return 0;
  }
  // A nested object's text is itself a readable object. (Where the text has strings, a value that
  // begins with a brace may be a string's.)
  const bool noStrings = text.find_first_of(u"'\"") == std::u16string::npos;
  for (const auto& [name, value] : result->All()) {
    if (noStrings && value.starts_with(u'{') && !velatrix::ReadLenientObject(value)) {
      std::abort();
    }
  }
  velatrix::ReadLaunchArgument({u"tappexe" + text});
  return 0;
}
