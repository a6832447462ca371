#include "platform/code_page.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <string_view>

#include "core/text.h"

namespace velatrix {
namespace {

bool NarrowIsUtf8() {
  return NarrowCharsetName() == "UTF-8";
}

// Converts with iconv, writing `substitute` for each unit it cannot convert.
template <typename Out, typename In>
Out Convert(const char* to, const char* from, const In& input, std::size_t unit,
            std::string_view substitute) {
  Out out;
  const iconv_t cd = iconv_open(to, from);
  // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open reports failure as (iconv_t)-1
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    return out;
  }
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-const-cast): iconv's interface is not const-correct
  auto* in = const_cast<char*>(reinterpret_cast<const char*>(input.data()));
  std::size_t inLeft = input.size() * unit;
  std::string buffer(4096, '\0');
  while (inLeft > 0) {
    char* outPtr = buffer.data();
    std::size_t outLeft = buffer.size();
    const std::size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(reinterpret_cast<const typename Out::value_type*>(buffer.data()),
               (buffer.size() - outLeft) / sizeof(typename Out::value_type));
    if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
      // A unit that cannot be converted, or an incomplete one at the end: substitute and skip it.
      out.append(reinterpret_cast<const typename Out::value_type*>(substitute.data()),
                 substitute.size() / sizeof(typename Out::value_type));
      const std::size_t skip = std::min(unit, inLeft);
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
    // Unpaired surrogates are what UTF-8 cannot represent.
    std::u16string clean(text);
    for (std::size_t i = 0; i < clean.size(); ++i) {
      const char16_t c = clean[i];
      const bool high = c >= 0xD800 && c <= 0xDBFF;
      const bool low = c >= 0xDC00 && c <= 0xDFFF;
      if (high && i + 1 < clean.size() && clean[i + 1] >= 0xDC00 && clean[i + 1] <= 0xDFFF) {
        ++i;
      } else if (high || low) {
        clean[i] = u'?';
      }
    }
    return ToUtf8(clean);
  }
  return Convert<std::string>(NarrowCharsetName().c_str(), "UTF-16LE", text, 2, "?");
}

std::u16string FromNarrow(std::string_view bytes) {
  if (NarrowIsUtf8()) {
    return FromUtf8(bytes);
  }
  static constexpr char16_t kReplacement[] = u"\uFFFD";
  return Convert<std::u16string>(
      "UTF-16LE", NarrowCharsetName().c_str(), bytes, 1,
      std::string_view(reinterpret_cast<const char*>(kReplacement), sizeof(char16_t)));
}

}  // namespace velatrix
