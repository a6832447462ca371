#include "core/text.h"

#include "core/hex_digit.h"

namespace velatrix {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void AppendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out += static_cast<char16_t>(c);
  } else {
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  }
}

bool IsHighSurrogate(char32_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char32_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

template <typename Text>
Text LowerAscii(Text text) {
  for (auto& c : text) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<typename Text::value_type>(c - 'A' + 'a');
    }
  }
  return text;
}

// `escapeBytes`: unpaired surrogates of escaped bytes become those bytes.
std::string EncodeUtf8(std::u16string_view text, bool escapeBytes) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (const std::optional<char> byte = escapeBytes ? EscapedByte(text[i]) : std::nullopt) {
      out += *byte;
      continue;
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      c = kReplacement;
    }
    AppendUtf8(out, c);
  }
  return out;
}

// `escapeBytes`: a byte that is not part of a valid sequence becomes its escape, not U+FFFD.
std::u16string DecodeUtf8(std::string_view text, bool escapeBytes) {
  std::u16string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = 0;
    char32_t c = 0;
    char32_t least = 0;
    if (lead < 0x80) {
      length = 1;
      c = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      c = lead & 0x1F;
      least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      c = lead & 0x0F;
      least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      c = lead & 0x07;
      least = 0x10000;
    }
    bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      valid = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    valid = valid && c >= least && c <= 0x10FFFF && !IsHighSurrogate(c) && !IsLowSurrogate(c);
    AppendUtf16(out, valid ? c : (escapeBytes ? ByteEscape(lead) : kReplacement));
    i += valid ? static_cast<std::size_t>(length) : 1;
  }
  return out;
}

}  // namespace

std::string AsciiLower(std::string_view text) {
  return LowerAscii(std::string(text));
}
std::u16string AsciiLower(std::u16string_view text) {
  return LowerAscii(std::u16string(text));
}

std::string ToUtf8(std::u16string_view text) {
  return EncodeUtf8(text, false);
}

std::u16string FromUtf8(std::string_view text) {
  return DecodeUtf8(text, false);
}

std::string ToFileName(std::u16string_view name) {
  return EncodeUtf8(name, true);
}

std::u16string FromFileName(std::string_view bytes) {
  return DecodeUtf8(bytes, true);
}

char16_t ByteEscape(unsigned char byte) {
  return static_cast<char16_t>(0xDC00 + byte);
}

std::optional<char> EscapedByte(char16_t unit) {
  if (unit < ByteEscape(0x80) || unit > ByteEscape(0xFF)) {
    return std::nullopt;
  }
  return static_cast<char>(unit - ByteEscape(0));
}

std::u16string DecodePercentEscapes(std::u16string_view text) {
  std::u16string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
        HexDigit(text[i + 2]) >= 0) {
      decoded += static_cast<char16_t>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

std::u16string WithoutMnemonics(std::u16string_view text) {
  std::u16string read;
  read.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'&') {
      if (i + 1 == text.size() || text[i + 1] != u'&') {
        continue;
      }
      ++i;
    }
    read.push_back(text[i]);
  }
  return read;
}

}  // namespace velatrix
