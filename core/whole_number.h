#pragma once

#include <cstdint>
#include <string_view>

#include "core/parse_result.h"

namespace velatrix {

// Reads a whole number the way the launch argument's sizes are read: leading spaces, an optional
// sign, then decimal digits or hexadecimal digits after $, x, X, 0x or 0X, and nothing after them.
// Decimal values must fit a signed 32-bit integer; hexadecimal ones 32 bits, where 80000000 and
// above count as negative.
Parsed<std::int32_t> ParseWholeNumber(std::u16string_view text);

}  // namespace velatrix
