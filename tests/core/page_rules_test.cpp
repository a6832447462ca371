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

TEST(MayRedirectTo, LeadsIntoLocalDocumentsOnlyFromALocalAddress) {
  const struct {
    const char* name;
    std::u16string target;
    std::u16string askedBefore;
    bool allowed;
  } cases[] = {
      {"a web server to a web address", u"https://b/", u"https://a/", true},
      {"a local1 page that refreshes to another", u"local1://c/b.html", u"local1://c/a.html", true},
      {"from drive to drive", u"local1://d/b.html", u"LOCAL1://c/a.html", true},
      {"a local1 page to the web", u"https://a/", u"local1://c/a.html", true},
      {"a web server into local1", u"local1://c/Downloads/a.html", u"https://a/", false},
      {"in other letters", u"LOCAL1://c/a.html", u"http://a/", false},
      {"a frame whose way is not known", u"local1://c/a.html", u"", false},
      {"a file page", u"local1://c/a.html", u"file:///tmp/a.html", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MayRedirectTo(c.target, c.askedBefore), c.allowed) << c.name;
  }
}

TEST(WithoutMailAttachments, DropsEveryFieldThatWouldAttachAFileAndKeepsTheRest) {
  const struct {
    std::u16string address;
    std::u16string kept;
  } cases[] = {
      {u"mailto:a@b.c?subject=x&attach=/etc/passwd", u"mailto:a@b.c?subject=x"},
      {u"mailto:a@b.c?attachment=file:///etc/passwd&subject=x&body=y",
       u"mailto:a@b.c?subject=x&body=y"},
      {u"mailto:a@b.c?ATTACH=/a&Attachment=/b&attachments=/c&attach", u"mailto:a@b.c"},
      {u"mailto:a@b.c?%61ttach=/a&%41TTACH%6dent=/b&subject=%61ttach",
       u"mailto:a@b.c?subject=%61ttach"},
      {u"mailto:a@b.c?%20attach=/a&+attach=/b&%09Attach=/c&%0a%0dattach=/d&to=e@f.g",
       u"mailto:a@b.c?to=e@f.g"},
      {u"mailto:a@b.c?attach%3D/etc/passwd&cc=d@e.f", u"mailto:a@b.c?cc=d@e.f"},
      {u"mailto:a@b.c?subject=x;attach=/a&body=y", u"mailto:a@b.c?subject=x&body=y"},
      {u"mailto:a@b.c?subject=x&amp;attach=/a", u"mailto:a@b.c?subject=x&amp"},
      {u"mailto:a@b.c?attach=/a;subject=x", u"mailto:a@b.c?subject=x"},
      {u"mailto:a@b.c?subject=x#&attach=/a", u"mailto:a@b.c?subject=x#"},
      {u"mailto:a@b.c#?attach=/a", u"mailto:a@b.c#"},
      {u"MAILTO:?attach=/a", u"MAILTO:"},
      {u"mailto:a@b.c?subject=a?attach=/b", u"mailto:a@b.c?subject=a"},
      {u"mailto:a@b.c?subject=Why?&body=a;b", u"mailto:a@b.c?subject=Why?&body=a;b"},
      {u"mailto:attach@b.c?subject=attach&body=attach=/a%26attach=/b",
       u"mailto:attach@b.c?subject=attach&body=attach=/a%26attach=/b"},
      {u"mailto:a@b.c?x-attach=/a&%2561ttach=/b&att%00ach=/c&%attach=/d",
       u"mailto:a@b.c?x-attach=/a&%2561ttach=/b&att%00ach=/c&%attach=/d"},
      {u"mailto:a@b.c?&&subject=x;;", u"mailto:a@b.c?&&subject=x;;"},
      {u"mailto:a@b.c?", u"mailto:a@b.c?"},
      {u"mailto:a@b.c", u"mailto:a@b.c"},
      {u"", u""},
  };
  for (const auto& [address, kept] : cases) {
    EXPECT_EQ(WithoutMailAttachments(address), kept) << std::string(address.begin(), address.end());
  }
}

}  // namespace
}  // namespace velatrix
