#include <cstdlib>

#include "fuzz_input.h"
#include "ui/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto arguments = velatrix::SplitCommandLine(FuzzText(data, size));
  std::u16string rejoined;
  for (const std::u16string& argument : arguments) {
    // No argument can hold a double quote, a NUL or a separator outside quotes.
    if (argument.find_first_of(u"\"\0", 0, 2) != std::u16string::npos) {
      std::abort();
    }
    rejoined += u'"' + argument + u"\" ";
  }
  // Quoting every argument and splitting again gives the same arguments back, but for the
  // empty ones, which the splitter skips as pairs of empty quotes.
  std::vector<std::u16string> nonEmpty;
  for (const std::u16string& argument : arguments) {
    if (!argument.empty()) {
      nonEmpty.push_back(argument);
    }
  }
  if (velatrix::SplitCommandLine(rejoined) != nonEmpty) {
    std::abort();
  }
  return 0;
}
