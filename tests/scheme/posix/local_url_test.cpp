#include "scheme/local_url.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "core/text.h"
#include "support/in_locale.h"

namespace velatrix {
namespace {

TEST(ParseLocalUrl, ReadsCharactersInTheNarrowCodePage) {
  // Without a locale of its own the process has the C locale, whose code page counts as UTF-8.
  EXPECT_EQ(ParseLocalUrl(u"local1://c/%E4%B8%AD.txt").ValueOr(u""), u"c:\\中.txt");
  EXPECT_EQ(ParseLocalUrl(u"local1://c/中.txt").ValueOr(u""), u"c:\\中.txt");
}

TEST(PercentDecode, ReadsEscapesInTheNarrowCodePage) {
  EXPECT_EQ(PercentDecode(u"a%41%62+c%%"), u"aAb c%");
  EXPECT_EQ(PercentDecode(u"%e4%b8%ad"), u"中");
  // On a system whose code page is 936, D6 D0 is 中 and the UTF-8 bytes are something else.
  const InLocale chinese("zh_CN.GB18030");
  EXPECT_EQ(PercentDecode(u"%D6%D0"), u"中");
  EXPECT_NE(PercentDecode(u"%E4%B8%AD"), u"中");
  // What the code page cannot represent becomes its substitute character.
  EXPECT_EQ(PercentDecode(u"a\U0001F600"), u"a\U0001F600");
  EXPECT_EQ(PercentDecode(std::u16string(1, static_cast<char16_t>(0xD800))), u"?");
}

TEST(PercentEncode, NamesWhatPercentDecodeReadsBack) {
  // Where the code page is not UTF-8, bytes that are not UTF-8 can read as its characters: only
  // those that are not stay apart.
  const struct {
    const char* locale;
    std::vector<std::string> names;
  } cases[] = {
      {"C.UTF-8",
       {"\xFF\xFE.txt", "\xE4\xB8\xAD \xE6\x96\x87.txt", "a+b%41#?~_-.x",
        "a\xE9"
        "b"}},
      {"zh_CN.GB18030", {"\xFF\xFE.txt", "\xE4\xB8\xAD \xE6\x96\x87.txt", "a+b%41#?~_-.x"}},
  };
  for (const auto& c : cases) {
    const InLocale in(c.locale);
    for (const std::string& bytes : c.names) {
      const std::u16string name = FromFileName(bytes);
      const Parsed<std::u16string> decoded = PercentDecode(PercentEncode(name));
      ASSERT_TRUE(decoded) << c.locale << " " << bytes;
      EXPECT_EQ(*decoded, name) << c.locale << " " << bytes;
      EXPECT_EQ(ToFileName(*decoded), bytes) << c.locale << " " << bytes;
    }
  }
  const InLocale utf8("C.UTF-8");
  EXPECT_EQ(PercentEncode(u"a b+中.txt"), u"a%20b%2B%E4%B8%AD.txt");
  EXPECT_EQ(PercentEncode(FromFileName("\xFF")), u"%FF");
}

}  // namespace
}  // namespace velatrix
