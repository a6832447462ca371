#include "scheme/byte_range.h"

#include <algorithm>
#include <limits>

#include "core/text.h"

namespace velatrix {
namespace {

std::string_view TrimSpaces(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string_view::npos) {
    return {};
  }
  return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

// A whole number with an optional sign and nothing else, as the engine reads one.
std::optional<std::int64_t> ParseNumber(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) {
    return std::nullopt;
  }
  std::int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    const int digit = c - '0';
    if (value > (std::numeric_limits<std::int64_t>::max() - digit) / 10) {
      return std::nullopt;
    }
    value = value * 10 + digit;
  }
  return negative ? -value : value;
}

std::optional<ByteRange> ParseRangeSpec(std::string_view spec) {
  const std::size_t minus = spec.find('-');
  if (minus == std::string_view::npos) {
    return std::nullopt;
  }
  ByteRange range;
  if (const std::string_view first = TrimSpaces(spec.substr(0, minus)); !first.empty()) {
    const std::optional<std::int64_t> value = ParseNumber(first);
    if (!value) {
      return std::nullopt;
    }
    range.first = *value;
  }
  if (const std::string_view last = TrimSpaces(spec.substr(minus + 1)); !last.empty()) {
    const std::optional<std::int64_t> value = ParseNumber(last);
    if (!value) {
      return std::nullopt;
    }
    (range.first >= 0 ? range.last : range.suffix) = *value;
  } else if (range.first < 0) {
    return std::nullopt;
  }
  // -1 stands for an open end, as in the engine; any other negative end makes the range invalid.
  const bool valid =
      range.suffix > 0 || (range.first >= 0 && (range.last == -1 || range.last >= range.first));
  if (!valid) {
    return std::nullopt;
  }
  return range;
}

}  // namespace

Parsed<ByteRange> ParseSingleByteRange(std::string_view header) {
  const std::size_t equals = header.find('=');
  if (equals == std::string_view::npos ||
      AsciiLower(TrimSpaces(header.substr(0, equals))) != "bytes") {
    return ParseError{"not a range of bytes", 0};
  }
  std::optional<ByteRange> single;
  int count = 0;
  std::string_view set = header.substr(equals + 1);
  while (true) {
    const std::size_t comma = set.find(',');
    const std::string_view spec = TrimSpaces(set.substr(0, comma));
    if (!spec.empty()) {
      single = ParseRangeSpec(spec);
      if (!single) {
        return ParseError{"malformed range", static_cast<std::size_t>(spec.data() - header.data())};
      }
      ++count;
    }
    if (comma == std::string_view::npos) {
      break;
    }
    set.remove_prefix(comma + 1);
  }
  if (count != 1) {
    return ParseError{count == 0 ? "no range" : "several ranges", header.size()};
  }
  return *single;
}

RangePlan PlanRange(std::string_view header, std::int64_t size) {
  const Parsed<ByteRange> range = ParseSingleByteRange(header);
  if (!range) {
    return {};
  }
  if (range->suffix > 0) {
    return {true, size - std::min(size, range->suffix)};
  }
  return {range->first < size, 0};
}

}  // namespace velatrix
