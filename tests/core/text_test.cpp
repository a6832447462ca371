#include "core/text.h"

#include <gtest/gtest.h>

namespace velatrix {
namespace {

TEST(Text, RoundTripsBetweenUtf16AndUtf8) {
  for (const std::u16string text : {u"", u"plain", u"示例", u"\U0001F600 x", u"a\0b"}) {
    EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
  }
  EXPECT_EQ(ToUtf8(u"示"), "\xE7\xA4\xBA");
}

TEST(Text, ReadsALabelWithoutItsMnemonicMarks) {
  const struct {
    std::u16string_view label;
    std::u16string_view read;
  } cases[] = {
      {u"&Save", u"Save"},
      {u"Fish && Chips", u"Fish & Chips"},
      {u"&&&x", u"&x"},
      {u"end&", u"end"},
      {u"&&", u"&"},
      {u"a&&&&b", u"a&&b"},
      {u"\u63d0\u793a", u"\u63d0\u793a"},
      {u"", u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WithoutMnemonics(c.label), c.read) << ToUtf8(c.label);
  }
}

TEST(Text, ReplacesWhatIsMalformed) {
  EXPECT_EQ(ToUtf8(std::u16string(1, static_cast<char16_t>(0xD800))), "\xEF\xBF\xBD");
  EXPECT_EQ(FromUtf8("a\xFF"
                     "b"),
            u"a\uFFFDb");
  EXPECT_EQ(FromUtf8("\xE7\xA4"), u"\uFFFD\uFFFD");
  EXPECT_EQ(FromUtf8("\xC0\xAF"), u"\uFFFD\uFFFD");            // overlong
  EXPECT_EQ(FromUtf8("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");  // encoded surrogate
}

TEST(Text, KeepsTheBytesOfAFileNameThatIsNotUtf8) {
  const std::string names[] = {"\xFF\xFE.txt", "a\xE9\xE4\xB8",    "\xED\xA0\x80",
                               "\xC0\xAF",     "\xE4\xB8\xAD.txt", ""};
  for (const std::string& name : names) {
    EXPECT_EQ(ToFileName(FromFileName(name)), name) << name;
  }
  // Each byte that is not UTF-8 stands for itself; what is UTF-8 reads as usual.
  EXPECT_EQ(FromFileName("\xFF\xE4\xB8\xAD"), u"\xDCFF\u4E2D");
  // Other unpaired surrogates have no bytes of their own.
  EXPECT_EQ(ToFileName(std::u16string(1, static_cast<char16_t>(0xD800))), "\xEF\xBF\xBD");
  EXPECT_EQ(ToFileName(std::u16string(1, static_cast<char16_t>(0xDC7F))), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace velatrix
