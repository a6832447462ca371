#include "core/page_rules.h"

#include <gtest/gtest.h>

namespace velatrix {
namespace {

TEST(ClipboardTextOfDialog, TakesTheRestAfterALowerCaseAlert) {
  EXPECT_EQ(ClipboardTextOfDialog(u"alertABC"), u"ABC");
  EXPECT_EQ(ClipboardTextOfDialog(u"alert"), u"");
  EXPECT_EQ(ClipboardTextOfDialog(u"alert 示例\n2"), u" 示例\n2");
  EXPECT_EQ(ClipboardTextOfDialog(u"alertalert"), u"alert");
  for (const std::u16string text : {u"", u"aler", u"Alert", u"ALERTx", u" alert", u"Hello alert"}) {
    EXPECT_FALSE(ClipboardTextOfDialog(text)) << std::string(text.begin(), text.end());
  }
}

TEST(IsWebOrMailAddress, AcceptsOnlyWebAndMailSchemes) {
  for (const std::u16string url : {u"http://a/", u"HTTP://a/", u"https://a/b?c", u"HtTpS:x",
                                   u"mailto:someone@example.org", u"MAILTO:x", u"http:"}) {
    EXPECT_TRUE(IsWebOrMailAddress(url)) << std::string(url.begin(), url.end());
  }
  for (const std::u16string url : {u"", u"http", u"file:///etc/passwd", u"javascript:alert(1)",
                                   u"local1://c/x", u"ftp://a/", u" http://a/", u"httpx://a/",
                                   u"about:blank", u"data:text/html,x", u"mailto", u"https//a"}) {
    EXPECT_FALSE(IsWebOrMailAddress(url)) << std::string(url.begin(), url.end());
  }
}

TEST(MayNavigateTo, KeepsNavigationsToWhatThePageShowsAndMailOnly) {
  for (const std::u16string url :
       {u"http://a/", u"HTTPS://a/", u"file:///tmp/x.html", u"local1://c/x", u"about:blank",
        u"data:text/html,x", u"blob:http://a/1", u"javascript:void(0)", u"mailto:a@b.c"}) {
    EXPECT_TRUE(MayNavigateTo(url)) << std::string(url.begin(), url.end());
  }
  for (const std::u16string url : {u"ssh://host", u"tel:123", u"ftp://a/", u"smb://a/b",
                                   u"steam://run/1", u"vscode://x", u"", u"no scheme"}) {
    EXPECT_FALSE(MayNavigateTo(url)) << std::string(url.begin(), url.end());
  }
}

}  // namespace
}  // namespace velatrix
