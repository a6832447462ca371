#include "scheme/local_url.h"

#include <gtest/gtest.h>

#include <string>

#include "core/text.h"

namespace velatrix {
namespace {

// What every code page reads alike; tests/scheme/posix and tests/scheme/windows read the rest in
// the code pages of their systems.
TEST(ParseLocalUrl, TurnsUrlsIntoWindowsPaths) {
  const struct {
    std::u16string url;
    std::u16string path;
  } cases[] = {
      {u"local1://c/docs/a.txt", u"c:\\docs\\a.txt"},
      {u"local1://d/", u"d:\\"},
      {u"local1://abc/x", u"abc:\\x"},
      {u"local1:///x", u":\\x"},
      {u"local1://c/a+b.txt", u"c:\\a b.txt"},
      {u"local1://c/50%25.txt", u"c:\\50%.txt"},
      {u"local1://c/50%%.txt", u"c:\\50%.txt"},
      {u"local1://c/x%3Fy", u"c:\\x?y"},
      {u"local1://c/a%20b/c%2fd", u"c:\\a b\\c/d"},
      {u"local1://c/docs/report.pdf?page=2/3", u"c:\\docs\\report.pdf?page=2\\3"},
      {u"local1://c/a\\b", u"c:\\a\\b"},
      {u"x://c/", u"c:\\"},
      {u"local1://c/nul%00.txt", std::u16string(u"c:\\nul\0.txt", 11)},
      // Malformed escapes, also in the query, make the whole URL unreadable (no path).
      {u"local1://c/x%2", u""},
      {u"local1://c/x%2G", u""},
      {u"local1://c/x%", u""},
      {u"local1://c/docs/a.txt?q=100%", u""},
      // Not the local form.
      {u"local1://c", u""},
      {u"local1:/c/x", u""},
      {u"local1:c/x", u""},
      {u"no colon", u""},
      {u"", u""},
  };
  for (const auto& c : cases) {
    const Parsed<std::u16string> path = ParseLocalUrl(c.url);
    EXPECT_EQ(path.ValueOr(u""), c.path) << ToUtf8(c.url);
    EXPECT_EQ(path.HasValue(), !c.path.empty()) << ToUtf8(c.url);
  }
}

}  // namespace
}  // namespace velatrix
