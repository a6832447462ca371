#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velatrix {

// UTF-16 inside the program, UTF-8 for the file system and the terminal. Unpaired surrogates
// and malformed bytes become U+FFFD.
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);

// File names as the file system holds them: UTF-8 where they are, and each byte that is not part
// of a valid sequence as the unpaired surrogate U+DC00 + byte, so that every name comes back to
// its own bytes. Other unpaired surrogates become U+FFFD.
std::u16string FromFileName(std::string_view bytes);
std::string ToFileName(std::u16string_view name);

// That escape: U+DC00 + byte for the bytes 0x80 to 0xFF, which alone can fall outside a
// character; and the byte an escape carries, nothing for any other unit.
char16_t ByteEscape(unsigned char byte);
std::optional<char> EscapedByte(char16_t unit);

// Letters A to Z in lower case; every other character as it is.
std::string AsciiLower(std::string_view text);
std::u16string AsciiLower(std::u16string_view text);

// Each %XX escape as the character XX stands for, once, as a URL's parser reads it ("%67pu" is
// "gpu"); a "%" without two hexadecimal digits after it stays as it is.
std::u16string DecodePercentEscapes(std::u16string_view text);

// A label's text as it reads, without its mnemonic marks: "&&" is one ampersand, any other "&"
// is left out (it underlines the next character).
std::u16string WithoutMnemonics(std::u16string_view text);

}  // namespace velatrix
