#include "scheme/local_file_response.h"

#include <gtest/gtest.h>

#include <string>

#include "core/text.h"
#include "scheme/local_file_response_fixture.h"

namespace velatrix {
namespace {

TEST_F(LocalFileResponseTest, ServesFilesWithTheirMimeTypes) {
  ExpectFile(u"local1://c/docs/page.html", u"text/html", "<h1>page</h1>");
  ExpectFile(u"local1://C/docs/report.pdf", u"application/pdf", "%PDF-1.4");
  ExpectFile(u"local1://c/docs/data.zzqx", u"application/octet-stream", "raw");
  ExpectFile(u"local1://c/docs/empty.txt", u"text/plain", "");
  // The query is cut off, after decoding.
  ExpectFile(u"local1://c/docs/report.pdf?page=2", u"application/pdf", "%PDF-1.4");
  ExpectFile(u"local1://c/docs/report.pdf%3Fpage=2", u"application/pdf", "%PDF-1.4");
}

TEST_F(LocalFileResponseTest, ServesFolderListings) {
  const Answer docs = ExpectListing(u"local1://c/docs/");
  EXPECT_NE(docs.body.find("addRow(\"..\",\"..\",1"), std::string::npos);
  EXPECT_NE(docs.body.find("addRow(\"sub\",\"sub\",1"), std::string::npos);
  EXPECT_NE(docs.body.find("addRow(\".secret\""), std::string::npos);
  EXPECT_NE(docs.body.find("addRow(\"\\u4E2D \\u6587.txt\""), std::string::npos);
  ExpectListing(u"local1://c/docs");
  const Answer root = ExpectListing(u"local1://c/");
  EXPECT_NE(root.body.find("<script>start(\"c:\\\\\");</script>"), std::string::npos);
  EXPECT_EQ(root.body.find("addRow(\"..\""), std::string::npos);
  // ".." never leaves the drive: it stops at its root.
  const Answer above = ExpectListing(u"local1://c/docs/../../../");
  EXPECT_EQ(above.body.find("addRow(\"..\""), std::string::npos);
  EXPECT_NE(above.body.find("addRow(\"docs\""), std::string::npos);
}

TEST_F(LocalFileResponseTest, ADriveWhoseFolderIsNotThereListsNothing) {
  const Answer answer = ExpectListing(u"local1://e/");
  EXPECT_EQ(answer.body.find("<script>addRow("), std::string::npos);
  ExpectListing(u"local1://e/anything");
}

TEST_F(LocalFileResponseTest, NeverServesHiddenOrSystemEntriesOrWhatIsNotThere) {
  ExpectNotFound(u"local1://c/docs/.secret", "c:\\docs\\.secret");
  ExpectNotFound(u"local1://c/docs/missing.txt", "c:\\docs\\missing.txt");
  ExpectNotFound(u"local1://c/docs/page.html/", R"(c:\docs\page.html\)");
  ExpectNotFound(u"local1://z/docs/page.html", "z:\\docs\\page.html");
  ExpectNotFound(u"local1://c/../../etc/passwd", R"(c:\..\..\etc\passwd)");
  ExpectNotFound(u"local1://c/docs/page.html%00.png", std::string("c:\\docs\\page.html\0.png", 22));
  ExpectNotFound(u"local1://c/docs/*.html", "c:\\docs\\*.html");
  // Malformed escapes and other forms name nothing: an empty heading.
  ExpectNotFound(u"local1://c/docs/page.html?q=100%", "");
  ExpectNotFound(u"local1://c/docs/x%2G", "");
  ExpectNotFound(u"local1://c", "");
  ExpectNotFound(u"nothing", "");
}

TEST_F(LocalFileResponseTest, NeverServesWhatLiesInAHiddenFolder) {
  const struct {
    const char* url;
    const char* heading;
  } refused[] = {
      {"local1://c/docs/.git/config", R"(c:\docs\.git\config)"},
      {"local1://c/docs/.git/", R"(c:\docs\.git\)"},
      {"local1://c/.hidden-dir/inner.txt", "c:\\.hidden-dir\\inner.txt"},
      {"local1://c/.hidden-dir", "c:\\.hidden-dir"},
      {"local1://c/docs/sub/.deep/x.txt", R"(c:\docs\sub\.deep\x.txt)"},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.url);
    ExpectNotFound(FromUtf8(r.url), r.heading);
  }
  // ".." is resolved first; a drive may itself lie in a hidden folder; a listing still names
  // the hidden entries it holds.
  ExpectFile(u"local1://c/.hidden-dir/../docs/page.html", u"text/html", "<h1>page</h1>");
  ExpectFile(u"local1://h/ui/index.html", u"text/html", "app");
  const Answer docs = ExpectListing(u"local1://c/docs/");
  EXPECT_NE(docs.body.find("addRow(\".git\",\".git\",1"), std::string::npos);
}

TEST_F(LocalFileResponseTest, WritesTheNotFoundPageByteForByte) {
  const Answer answer = Request(u"local1://c/a%26b%3Cc%3Ed%22e'");
  EXPECT_EQ(answer.body,
            "<html><head><meta http-equiv=\"content-type\" content=\"text/html; charset=UTF-8\"/>"
            "</head><body><h1>c:\\a&amp;b&lt;c&gt;d&quot;e'</h1><h2>not found</h2></body></html>");
  EXPECT_NE(NotFoundPage(u"中").find("<h1>\xE4\xB8\xAD</h1>"), std::string::npos);
}

TEST_F(LocalFileResponseTest, ReadsFromWhereTheEngineSeeks) {
  Write("docs/digits.txt", "0123456789");
  const LocalFileResponse response = ServeLocalUrl(u"local1://c/docs/digits.txt", Drives());
  ASSERT_NE(response.body, nullptr);
  ASSERT_TRUE(response.body->Seek(6));
  char buffer[16];
  const std::size_t read = response.body->Read(buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer, read), "6789");
  EXPECT_FALSE(response.body->Seek(11));
  EXPECT_TRUE(response.body->Seek(10));
}

TEST(MimeTypeForPath, FallsBackToPdfAndThenOctetStream) {
  const ContentTypeLookup table = [](std::string_view extension) -> std::optional<std::string> {
    if (extension == ".txt") {
      return "text/plain";
    }
    if (extension == ".empty") {
      return "";
    }
    return std::nullopt;
  };
  EXPECT_EQ(MimeTypeForPath(u"c:\\a.txt", table), u"text/plain");
  EXPECT_EQ(MimeTypeForPath(u"c:\\a.PDF", table), u"application/pdf");
  EXPECT_EQ(MimeTypeForPath(u"c:\\a.empty", table), u"application/octet-stream");
  EXPECT_EQ(MimeTypeForPath(u"c:\\a.bin", table), u"application/octet-stream");
  EXPECT_EQ(MimeTypeForPath(u"c:\\no.ext\\file", table), u"application/octet-stream");
  EXPECT_EQ(MimeTypeForPath(u"c:\\pdf", table), u"application/octet-stream");
}

}  // namespace
}  // namespace velatrix
