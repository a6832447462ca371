#include <cstdlib>
#include <string>

#include "core/whole_number.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const velatrix::Parsed<std::int32_t> value = velatrix::ParseWholeNumber(FuzzText(data, size));
  if (value) {
    // Whatever was read, its decimal form reads back as the same value.
    const std::string digits = std::to_string(*value);
    if (velatrix::ParseWholeNumber(std::u16string(digits.begin(), digits.end())) != *value) {
      std::abort();
    }
  }
  return 0;
}
