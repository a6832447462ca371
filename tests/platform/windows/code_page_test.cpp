#include "platform/code_page.h"

#include <gtest/gtest.h>

#include "support/user_locale.h"

namespace velatrix {
namespace {

TEST_F(InChineseLocale, TheCodePageIsGbk) {
  EXPECT_EQ(NarrowCharsetName(), "GBK");
  EXPECT_EQ(FromNarrow("a\xD6\xD0"), u"a中");
  EXPECT_EQ(ToNarrow(u"a中"), "a\xD6\xD0");
  // What GBK lacks is its substitute character; GBK's own full-width backslash stays itself.
  EXPECT_EQ(ToNarrow(u"ก"), "?");
  EXPECT_EQ(ToNarrow(u"＼"), "\xA3\xDC");
}

TEST_F(InEnglishLocale, TheCodePageIsWindows1252) {
  EXPECT_EQ(NarrowCharsetName(), "windows-1252");
  EXPECT_EQ(ToNarrow(u"€é"), "\x80\xE9");
  EXPECT_EQ(FromNarrow("\x80\xE9"), u"€é");
  const struct {
    std::u16string text;
    std::string narrow;
  } lacking[] = {
      {u"中", "?"},
      // No look-alike stands in: not "8" for infinity, nor a backslash for its full-width form.
      {u"∞", "?"},
      {u"a＼b", "a?b"},
      {u"／", "?"},
      // Unpaired surrogates are no characters, whatever byte a POSIX file name's would be.
      {u"\xD800", "?"},
      {u"\xDCE9", "?"},
  };
  for (const auto& c : lacking) {
    EXPECT_EQ(ToNarrow(c.text), c.narrow) << c.narrow;
  }
}

TEST(CodePage, EmptyTextsConvertToEmptyTexts) {
  EXPECT_EQ(ToNarrow(u""), "");
  EXPECT_EQ(FromNarrow(""), u"");
}

}  // namespace
}  // namespace velatrix
