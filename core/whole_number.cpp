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

Parsed<std::int32_t> ParseWholeNumber(std::u16string_view text) {
  const std::size_t length = text.size();
  while (text.starts_with(u' ')) {
    text.remove_prefix(1);
  }
  bool negative = false;
  if (text.starts_with(u'+') || text.starts_with(u'-')) {
    negative = text.front() == u'-';
    text.remove_prefix(1);
  }
  const std::size_t prefix = HexPrefixLength(text);
  text.remove_prefix(prefix);
  const std::size_t digitsStart = length - text.size();
  if (text.empty()) {
    return ParseError{"no digits", digitsStart};
  }
  if (prefix > 0) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const int digit = HexDigit(text[i]);
      if (digit < 0) {
        return ParseError{"not a hexadecimal digit", digitsStart + i};
      }
      if (value > 0x0FFFFFFFU) {
        return ParseError{"more than 32 bits", digitsStart + i};
      }
      value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    // Two's complement: hexadecimal fills all 32 bits, and a sign negates them.
    if (negative) {
      value = 0U - value;
    }
    return static_cast<std::int32_t>(value);
  }
  const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
  std::int64_t value = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c < u'0' || c > u'9') {
      return ParseError{"not a decimal digit", digitsStart + i};
    }
    value = value * 10 + (c - u'0');
    if (value > limit) {
      return ParseError{"beyond 32 bits", digitsStart + i};
    }
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace velatrix
