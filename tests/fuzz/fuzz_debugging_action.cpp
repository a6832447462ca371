#include <cstdlib>
#include <string>

#include "core/debugging_action.h"
#include "core/text.h"
#include "fuzz/fuzz_input.h"

// A launcher's address is anything: what the engine would take for a debugging action is known
// whatever spaces stand around it and in whatever letters it is written.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string url = FuzzText(data, size);
  const bool action = velatrix::IsEngineDebuggingAction(url);
  if (velatrix::IsEngineDebuggingAction(u" \t" + url + u"\n ") != action ||
      velatrix::IsEngineDebuggingAction(velatrix::AsciiLower(url)) != action) {
    std::abort();
  }
  return 0;
}
