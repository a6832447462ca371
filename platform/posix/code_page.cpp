#include "platform/code_page.h"

#include <iconv.h>
#include <langinfo.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>

#include "core/text.h"

namespace velatrix {
namespace {

bool NarrowIsUtf8() {
  return NarrowCharsetName() == "UTF-8";
}

// Converts with iconv; each unit it cannot convert becomes what `substitute` makes of it.
template <typename Out, typename In, typename Substitute>
Out Convert(const char* to, const char* from, const In& input, Substitute substitute) {
  using Unit = typename In::value_type;
  Out out;
  const iconv_t cd = iconv_open(to, from);
  // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open reports failure as (iconv_t)-1
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    return out;
  }
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-const-cast): iconv's interface is not const-correct
  auto* in = const_cast<char*>(reinterpret_cast<const char*>(input.data()));
  std::size_t inLeft = input.size() * sizeof(Unit);
  std::string buffer(4096, '\0');
  while (inLeft > 0) {
    char* outPtr = buffer.data();
    std::size_t outLeft = buffer.size();
    const std::size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(reinterpret_cast<const typename Out::value_type*>(buffer.data()),
               (buffer.size() - outLeft) / sizeof(typename Out::value_type));
    if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
      // A unit that cannot be converted, or an incomplete one at the end: substitute and skip it.
      Unit unit{};
      std::memcpy(&unit, in, std::min(sizeof(Unit), inLeft));
      out += substitute(unit);
      const std::size_t skip = std::min(sizeof(Unit), inLeft);
      in += skip;
      inLeft -= skip;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::string NarrowCharsetName() {
  const std::string_view name = nl_langinfo(CODESET);
  // The plain C locale has only ASCII; file names and URLs need more, so it reads as UTF-8.
  if (name == "ANSI_X3.4-1968" || name == "utf8" || name == "UTF-8") {
    return "UTF-8";
  }
  return std::string(name);
}

std::string ToNarrow(std::u16string_view text) {
  if (NarrowIsUtf8()) {
    // Unpaired surrogates are what UTF-8 cannot represent, but for escaped bytes.
    std::u16string clean(text);
    for (std::size_t i = 0; i < clean.size(); ++i) {
      const char16_t c = clean[i];
      const bool high = c >= 0xD800 && c <= 0xDBFF;
      const bool low = c >= 0xDC00 && c <= 0xDFFF;
      if (high && i + 1 < clean.size() && clean[i + 1] >= 0xDC00 && clean[i + 1] <= 0xDFFF) {
        ++i;
      } else if ((high || low) && !EscapedByte(c)) {
        clean[i] = u'?';
      }
    }
    return ToFileName(clean);
  }
  return Convert<std::string>(NarrowCharsetName().c_str(), "UTF-16LE", text, [](char16_t c) {
    // Bytes that are not characters of the code page stand for themselves, as in file names.
    const std::optional<char> byte = EscapedByte(c);
    return byte ? std::string(1, *byte) : std::string("?");
  });
}

std::u16string FromNarrow(std::string_view bytes) {
  if (NarrowIsUtf8()) {
    return FromFileName(bytes);
  }
  return Convert<std::u16string>("UTF-16LE", NarrowCharsetName().c_str(), bytes, [](char byte) {
    const auto value = static_cast<unsigned char>(byte);
    return std::u16string(1, value >= 0x80 ? ByteEscape(value) : u'\uFFFD');
  });
}

}  // namespace velatrix
