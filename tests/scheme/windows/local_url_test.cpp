#include "scheme/local_url.h"

#include <gtest/gtest.h>

#include <string>

#include "core/text.h"
#include "support/user_locale.h"

namespace velatrix {
namespace {

// Escapes and characters are read in the ANSI code page: 936 here.
TEST_F(InChineseLocale, UrlsAreReadInCodePage936) {
  EXPECT_EQ(PercentDecode(u"%D6%D0").ValueOr(u""), u"中");
  EXPECT_NE(PercentDecode(u"%E4%B8%AD").ValueOr(u""), u"中");
  EXPECT_EQ(ParseLocalUrl(u"local1://c/中.txt").ValueOr(u""), u"c:\\中.txt");
  EXPECT_EQ(PercentEncode(u"a b中.txt"), u"a%20b%D6%D0.txt");
  // Not in the code page: its substitute character, which ends the path where the query would.
  EXPECT_EQ(PercentDecode(u"a\u0142").ValueOr(u""), u"a?");
}

// And 1252 here, which has é and € but no Chinese.
TEST_F(InEnglishLocale, UrlsAreReadInCodePage1252) {
  EXPECT_EQ(PercentDecode(u"%E9%80").ValueOr(u""), u"é€");
  EXPECT_EQ(ParseLocalUrl(u"local1://c/caf%E9.txt").ValueOr(u""), u"c:\\café.txt");
  EXPECT_EQ(ParseLocalUrl(u"local1://c/中.txt").ValueOr(u""), u"c:\\?.txt");
  EXPECT_EQ(PercentEncode(u"café €.txt"), u"caf%E9%20%80.txt");
  for (const std::u16string name : {u"café.txt", u"a+b%41#?~_-.x", u"€ 1.txt"}) {
    EXPECT_EQ(PercentDecode(PercentEncode(name)).ValueOr(u""), name) << ToUtf8(name);
  }
}

}  // namespace
}  // namespace velatrix
