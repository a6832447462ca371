#include "core/whole_number.h"

#include "core/hex_digit.h"

namespace velatrix {
namespace {

std::size_t HexPrefixLength(std::u16string_view text) {
  if (text.starts_with(u"0x") || text.starts_with(u"0X")) {
    return 2;
  }
  if (text.starts_with(u'$') || text.starts_with(u'x') || text.starts_with(u'X')) {
    return 1;
  }
  return 0;
}

}  // namespace

std::optional<std::int32_t> ParseWholeNumber(std::u16string_view text) {
  while (text.starts_with(u' ')) {
    text.remove_prefix(1);
  }
  bool negative = false;
  if (text.starts_with(u'+') || text.starts_with(u'-')) {
    negative = text.front() == u'-';
    text.remove_prefix(1);
  }
  if (const std::size_t prefix = HexPrefixLength(text); prefix > 0) {
    text.remove_prefix(prefix);
    if (text.empty()) {
      return std::nullopt;
    }
    std::uint32_t value = 0;
    for (const char16_t c : text) {
      const int digit = HexDigit(c);
      if (digit < 0 || value > 0x0FFFFFFFU) {
        return std::nullopt;
      }
      value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    // Two's complement: hexadecimal fills all 32 bits, and a sign negates them.
    if (negative) {
      value = 0U - value;
    }
    return static_cast<std::int32_t>(value);
  }
  if (text.empty()) {
    return std::nullopt;
  }
  const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
  std::int64_t value = 0;
  for (const char16_t c : text) {
    if (c < u'0' || c > u'9') {
      return std::nullopt;
    }
    value = value * 10 + (c - u'0');
    if (value > limit) {
      return std::nullopt;
    }
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace velatrix
