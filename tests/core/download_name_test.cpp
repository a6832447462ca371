#include "core/download_name.h"

#include <gtest/gtest.h>

#include <set>

namespace velatrix {
namespace {

TEST(SafeDownloadName, KeepsOnlyAPlainLastName) {
  const struct {
    const char* row;
    std::string_view suggested;
    const char* saved;
  } cases[] = {
      {"plain", "report.pdf", "report.pdf"},
      {"folders", "../../etc/passwd", "passwd"},
      {"backslashes", "..\\..\\x.txt", "x.txt"},
      {"hidden", ".bashrc", "bashrc"},
      {"dots and spaces", " . .profile", "profile"},
      {"nothing left", "...", "download"},
      {"empty", "", "download"},
      {"ends in a slash", "folder/", "download"},
      {"NUL", std::string_view("a\0b", 3), "download"},
      {"inner dots stay", "a..b.tar.gz", "a..b.tar.gz"},
      {"a line break", "two\nlines.txt", "twolines.txt"},
      {"control characters", "\x1b[31mred\x7f\xc2\x85.txt", "[31mred.txt"},
      {"a direction override hides the extension", "invoice\u202Efdp.exe", "invoicefdp.exe"},
      {"other direction marks", "\u2067a\u2069\u200Eb\u200F\u061C.txt", "ab.txt"},
      {"controls before a dot", "\n.hidden", "hidden"},
      {"characters beside them stay", "\u202F\u2028名前.txt", "\u202F\u2028名前.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(SafeDownloadName(c.suggested), c.saved);
  }
}

TEST(SafeDownloadName, LongNamesAreShortenedKeepingTheExtension) {
  const std::string saved = SafeDownloadName(std::string(300, 'a') + ".pdf");
  EXPECT_EQ(saved.size(), kLongestDownloadName);
  EXPECT_TRUE(saved.ends_with("a.pdf"));
  // Never inside a character: 100 three-byte characters are 300 bytes.
  std::string wide;
  for (int i = 0; i < 100; ++i) {
    wide += "名";
  }
  const std::string cut = SafeDownloadName(wide + ".txt");
  EXPECT_EQ(cut, wide.substr(0, 195) + ".txt");
  // An extension too long to be one is cut with the rest.
  EXPECT_EQ(SafeDownloadName("x." + std::string(300, 'b')).size(), kLongestDownloadName);
  EXPECT_EQ(SafeDownloadName(std::string(kLongestDownloadName, 'c')).size(), kLongestDownloadName);
}

TEST(SafePrintName, APlainNameEndingInPdf) {
  const struct {
    const char* row;
    std::string_view title;
    const char* saved;
  } cases[] = {
      {"plain", "Receipt 4711", "Receipt 4711.pdf"},
      {"climbing out with a line break", "../../x\n.pdf", "x.pdf"},
      {"already a PDF", "Report.PDF", "Report.PDF"},
      {"another extension stays", "page.html", "page.html.pdf"},
      {"hidden", ".pdf", "pdf.pdf"},
      {"empty", "", "download.pdf"},
      {"a direction override", "\u202Efdp.exe", "fdp.exe.pdf"},
      {"Chinese", "收据", "收据.pdf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(SafePrintName(c.title), c.saved);
  }
  const std::string longest = SafePrintName(std::string(300, 'a'));
  EXPECT_EQ(longest.size(), kLongestDownloadName);
  EXPECT_TRUE(longest.ends_with("a.pdf"));
}

TEST(UniqueDownloadName, NumbersBeforeTheExtensionUntilANameIsFree) {
  std::set<std::string> folder;
  const auto taken = [&](const std::string& name) { return folder.contains(name); };
  const char* expected[] = {"a.tar.gz", "a.tar (1).gz", "a.tar (2).gz"};
  for (const char* name : expected) {
    const std::optional<std::string> unique = UniqueDownloadName("a.tar.gz", taken);
    ASSERT_TRUE(unique);
    EXPECT_EQ(*unique, name);
    folder.insert(*unique);
  }
  folder.insert("notes");
  EXPECT_EQ(UniqueDownloadName("notes", taken), "notes (1)");
  // Nothing is overwritten, even when every number is taken.
  EXPECT_EQ(UniqueDownloadName("x", [](const std::string&) { return true; }), std::nullopt);
}

}  // namespace
}  // namespace velatrix
