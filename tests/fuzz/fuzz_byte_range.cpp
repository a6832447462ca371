#include <cstdlib>
#include <string_view>

#include "scheme/byte_range.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view header(reinterpret_cast<const char*>(data), size);
  // A range is either a suffix or starts somewhere, and never ends before it starts.
  if (const velatrix::Parsed<velatrix::ByteRange> range = velatrix::ParseSingleByteRange(header)) {
    const bool suffix = range->suffix > 0 && range->first == -1 && range->last == -1;
    const bool bounded = range->first >= 0 && range->suffix == -1 &&
                         (range->last == -1 || range->last >= range->first);
    if (suffix == bounded) {
      std::abort();
    }
  }
  // Where the engine's reading begins always lies inside the body.
  for (const std::int64_t body : {std::int64_t{0}, std::int64_t{1}, std::int64_t{10}}) {
    const velatrix::RangePlan plan = velatrix::PlanRange(header, body);
    if (plan.skip < 0 || plan.skip > body || (!plan.satisfiable && plan.skip != 0)) {
      std::abort();
    }
  }
  return 0;
}
