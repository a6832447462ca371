#pragma once

#include <cstdint>
#include <string_view>

#include "core/parse_result.h"

namespace velatrix {

// One range of a Range header: bytes first to last, or the last `suffix` bytes.
struct ByteRange {
  std::int64_t first = -1;   // -1 for a suffix range
  std::int64_t last = -1;    // -1 when open-ended
  std::int64_t suffix = -1;  // -1 unless a suffix range
};

// The single range a Range header asks for, read exactly as the engine reads it; an error for a
// header it takes for no range: malformed, another unit, or several ranges.
Parsed<ByteRange> ParseSingleByteRange(std::string_view header);

// How a body of `size` bytes answers a Range header. The engine seeks to a range's first byte
// itself, but reads a suffix range from the start: `skip` is where its reading must begin
// instead. A range that starts at or past the end cannot be answered; the engine would fail
// it, and must be spared from computing it.
struct RangePlan {
  bool satisfiable = true;
  std::int64_t skip = 0;
};
RangePlan PlanRange(std::string_view header, std::int64_t size);

}  // namespace velatrix
