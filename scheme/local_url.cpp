#include "scheme/local_url.h"

#include "core/hex_digit.h"
#include "platform/code_page.h"

namespace velatrix {

Parsed<std::u16string> ParseLocalUrl(std::u16string_view url) {
  enum class State { kScheme, kFirstSlash, kSecondSlash, kDrive, kPath };
  std::u16string text(url);
  State state = State::kScheme;
  std::size_t start = 0;
  // The end of the text counts as a terminating character.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const bool atEnd = i == text.size();
    const char16_t c = atEnd ? u'\0' : text[i];
    switch (state) {
      case State::kScheme:
        if (atEnd) {
          return ParseError{"no scheme", i};
        }
        if (c == u':') {
          state = State::kFirstSlash;
        }
        break;
      case State::kFirstSlash:
        if (c != u'/') {
          return ParseError{"no slashes after the scheme", i};
        }
        state = State::kSecondSlash;
        break;
      case State::kSecondSlash:
        if (c != u'/') {
          return ParseError{"one slash after the scheme", i};
        }
        start = i;
        state = State::kDrive;
        break;
      case State::kDrive:
        // The drive name moves one place to the left, over the second slash.
        if (atEnd) {
          return ParseError{"no slash after the drive", i};
        }
        if (c == u'/') {
          text[i - 1] = u':';
          text[i] = u'\\';
          state = State::kPath;
        } else {
          text[i - 1] = c;
        }
        break;
      case State::kPath:
        if (atEnd) {
          Parsed<std::u16string> path = PercentDecode(std::u16string_view(text).substr(start));
          if (!path) {
            return ParseError{path.Error().reason, start};
          }
          return path;
        }
        if (c == u'/') {
          text[i] = u'\\';
        }
        break;
    }
  }
  return ParseError{"no slash after the drive", text.size()};
}

Parsed<std::u16string> PercentDecode(std::u16string_view text) {
  const std::string bytes = ToNarrow(text);
  std::string decoded;
  decoded.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '+') {
      decoded += ' ';
    } else if (c != '%') {
      decoded += c;
    } else if (i + 1 < bytes.size() && bytes[i + 1] == '%') {
      decoded += '%';
      ++i;
    } else {
      const int high =
          i + 2 < bytes.size() ? HexDigit(static_cast<unsigned char>(bytes[i + 1])) : -1;
      const int low =
          i + 2 < bytes.size() ? HexDigit(static_cast<unsigned char>(bytes[i + 2])) : -1;
      if (high < 0 || low < 0) {
        return ParseError{"malformed escape", i};
      }
      decoded += static_cast<char>(high * 16 + low);
      i += 2;
    }
  }
  return FromNarrow(decoded);
}

std::u16string PercentEncode(std::u16string_view name) {
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  std::u16string out;
  for (const char c : ToNarrow(name)) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
        (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~') {
      out += static_cast<char16_t>(byte);
    } else {
      out += u'%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  return out;
}

}  // namespace velatrix
