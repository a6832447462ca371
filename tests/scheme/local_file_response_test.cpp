#include "scheme/local_file_response.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "core/text.h"
#include "platform/code_page.h"
#include "scheme/listing.h"
#include "support/in_locale.h"
#include "support/read_stream.h"
#include "support/temp_folder.h"

namespace velatrix {
namespace {

namespace fs = std::filesystem;

struct Answer {
  LocalFileResponse response;
  std::int64_t length = -1;
  std::string body;
};

// A drive c mapped to a small tree in a temporary folder.
class LocalFileResponseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root_ / "docs" / "sub");
    Write("docs/page.html", "<h1>page</h1>");
    Write("docs/report.pdf", "%PDF-1.4");
    Write("docs/data.zzqx", "raw");
    Write("docs/empty.txt", "");
    Write("docs/.secret", "hidden");
    Write("docs/中 文.txt", "chinese");
    mkfifo((root_ / "docs" / "pipe").c_str(), 0600);
    fs::create_symlink(root_ / "docs" / "missing", root_ / "docs" / "dangling");
    fs::create_symlink(root_ / "docs" / "sub", root_ / "docs" / "linked");
    fs::create_symlink(root_ / "docs" / "page.html", root_ / "docs" / "alias.html");
    fs::create_directories(root_ / "docs" / ".git");
    Write("docs/.git/config", "[core]");
    fs::create_directories(root_ / ".hidden-dir");
    Write(".hidden-dir/inner.txt", "inner");
    fs::create_directories(root_ / "docs" / "sub" / ".deep");
    Write("docs/sub/.deep/x.txt", "deep");
    fs::create_symlink(root_ / "docs" / ".secret", root_ / "docs" / "to-secret");
    fs::create_directory_symlink(root_ / ".hidden-dir", root_ / "docs" / "into-hidden");
    fs::create_directories(root_ / ".app" / "ui");
    Write(".app/ui/index.html", "app");
  }

  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(root_ / name, std::ios::binary) << bytes;
  }

  [[nodiscard]] DriveMap Drives() const {
    return DriveMap::Parse("c=" + root_.string() + ";e=" + (root_ / "not there").string() +
                           ";h=" + (root_ / ".app").string());
  }

  Answer Request(const std::u16string& url) {
    Answer answer;
    answer.response = ServeLocalUrl(url, Drives());
    if (answer.response.body == nullptr) {
      ADD_FAILURE() << "no body for " << ToUtf8(url);
      return answer;
    }
    answer.length = answer.response.body->Size();
    // Small reads, to the end and once past it.
    answer.body = ReadToEnd(*answer.response.body, 5);
    EXPECT_EQ(static_cast<std::int64_t>(answer.body.size()), answer.length) << ToUtf8(url);
    return answer;
  }

  void ExpectFile(const std::u16string& url, const std::u16string& mimeType,
                  const std::string& body) {
    const Answer answer = Request(url);
    EXPECT_EQ(answer.response.status, 200) << ToUtf8(url);
    EXPECT_EQ(answer.response.statusText, u"OK");
    EXPECT_EQ(answer.response.mimeType, mimeType) << ToUtf8(url);
    EXPECT_EQ(answer.body, body) << ToUtf8(url);
  }

  void ExpectNotFound(const std::u16string& url, const std::string& heading) {
    const Answer answer = Request(url);
    EXPECT_EQ(answer.response.status, 404) << ToUtf8(url);
    EXPECT_EQ(answer.response.statusText, u"Not found");
    EXPECT_EQ(answer.response.mimeType, u"text/html");
    EXPECT_EQ(answer.body, NotFoundPage(FromUtf8(heading))) << ToUtf8(url);
  }

  Answer ExpectListing(const std::u16string& url) {
    Answer answer = Request(url);
    EXPECT_EQ(answer.response.status, 200) << ToUtf8(url);
    EXPECT_EQ(answer.response.mimeType, u"text/html");
    EXPECT_NE(answer.body.find("<script>start("), std::string::npos) << ToUtf8(url);
    return answer;
  }

  // Runs `checks` in a child process as a user without privileges: root first hands the tree to
  // the user nobody and becomes it; anyone else stays who they are.
  template <typename Checks>
  void ExpectAsAnOrdinaryUser(Checks checks) {
    constexpr uid_t kNobody = 65534;
    const bool root = geteuid() == 0;
    if (root) {
      for (const auto& entry : fs::recursive_directory_iterator(root_)) {
        ASSERT_EQ(lchown(entry.path().c_str(), kNobody, kNobody), 0) << entry.path();
      }
      ASSERT_EQ(lchown(root_.c_str(), kNobody, kNobody), 0);
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (root && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
        ADD_FAILURE() << "root could not become the user nobody";
      } else if (access(root_.c_str(), R_OK | X_OK) != 0) {
        ADD_FAILURE() << root_ << " is out of an ordinary user's reach";
      } else {
        checks();
      }
      std::fflush(nullptr);
      _exit(HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const bool passed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    EXPECT_TRUE(passed) << "the checks as an ordinary user failed (see above), status " << status;
  }

  TempFolder folder_;
  fs::path root_ = folder_.path();
};

TEST_F(LocalFileResponseTest, ServesFilesWithTheirMimeTypes) {
  ExpectFile(u"local1://c/docs/page.html", u"text/html", "<h1>page</h1>");
  ExpectFile(u"local1://C/docs/report.pdf", u"application/pdf", "%PDF-1.4");
  ExpectFile(u"local1://c/docs/data.zzqx", u"application/octet-stream", "raw");
  ExpectFile(u"local1://c/docs/empty.txt", u"text/plain", "");
  ExpectFile(u"local1://c/docs/alias.html", u"text/html", "<h1>page</h1>");
  ExpectFile(u"local1://c/docs/%E4%B8%AD%20%E6%96%87.txt", u"text/plain", "chinese");
  // The query is cut off, after decoding.
  ExpectFile(u"local1://c/docs/report.pdf?page=2", u"application/pdf", "%PDF-1.4");
  ExpectFile(u"local1://c/docs/report.pdf%3Fpage=2", u"application/pdf", "%PDF-1.4");
}

TEST_F(LocalFileResponseTest, ServesFolderListings) {
  const Answer docs = ExpectListing(u"local1://c/docs/");
  EXPECT_NE(docs.body.find("addRow(\"..\",\"..\",1"), std::string::npos);
  EXPECT_NE(docs.body.find("addRow(\"sub\",\"sub\",1"), std::string::npos);
  EXPECT_NE(docs.body.find("addRow(\"linked\",\"linked\",1"), std::string::npos);
  EXPECT_NE(docs.body.find("addRow(\".secret\""), std::string::npos);
  EXPECT_NE(docs.body.find("addRow(\"\\u4E2D \\u6587.txt\""), std::string::npos);
  ExpectListing(u"local1://c/docs");
  ExpectListing(u"local1://c/docs/linked/");
  const Answer root = ExpectListing(u"local1://c/");
  EXPECT_NE(root.body.find("<script>start(\"c:\\\\\");</script>"), std::string::npos);
  EXPECT_EQ(root.body.find("addRow(\"..\""), std::string::npos);
  // ".." never leaves the drive: it stops at its root.
  const Answer above = ExpectListing(u"local1://c/docs/../../../");
  EXPECT_EQ(above.body.find("addRow(\"..\""), std::string::npos);
  EXPECT_NE(above.body.find("addRow(\"docs\""), std::string::npos);
}

TEST_F(LocalFileResponseTest, EachListedLinkLeadsToItsFile) {
  // Names as the file system holds them, some not valid UTF-8, some with signs that escapes and
  // queries use. Where the code page is not UTF-8, bytes that are not UTF-8 can read as its
  // characters ("\xE9" "b" in GB18030): only those that are not stay apart.
  const struct {
    const char* locale;
    std::vector<std::string> names;
  } cases[] = {
      {"C.UTF-8",
       {"\xFF\xFE.txt",
        "a\xE9"
        "b\xE4\xB8.txt",
        "\xE4\xB8\xAD \xE6\x96\x87.txt", "a+b.txt", "100%.txt", "x#y.txt", "a%41.txt"}},
      {"zh_CN.GB18030", {"\xFF\xFE.txt", "\xE4\xB8\xAD \xE6\x96\x87.txt", "a+b.txt"}},
  };
  fs::create_directories(root_ / "names");
  for (const auto& c : cases) {
    for (const std::string& name : c.names) {
      Write("names/" + name, "bytes of " + name);
    }
  }
  for (const auto& c : cases) {
    const InLocale in(c.locale);
    const std::string listing = ExpectListing(u"local1://c/names/").body;
    for (const std::string& name : c.names) {
      const std::string row =
          ToNarrow(u"addRow(\"" + JsStringEscape(FromFileName(name)) + u"\",\"");
      const std::size_t link = listing.find(row);
      ASSERT_NE(link, std::string::npos) << c.locale << " " << name;
      const std::size_t start = link + row.size();
      const std::string url = listing.substr(start, listing.find('"', start) - start);
      ExpectFile(u"local1://c/names/" + FromUtf8(url), u"text/plain", "bytes of " + name);
    }
  }
}

TEST_F(LocalFileResponseTest, ADriveWhoseFolderIsNotThereListsNothing) {
  const Answer answer = ExpectListing(u"local1://e/");
  EXPECT_EQ(answer.body.find("<script>addRow("), std::string::npos);
  ExpectListing(u"local1://e/anything");
}

TEST_F(LocalFileResponseTest, NeverServesHiddenOrSystemEntriesOrWhatIsNotThere) {
  ExpectNotFound(u"local1://c/docs/.secret", "c:\\docs\\.secret");
  ExpectNotFound(u"local1://c/docs/pipe", "c:\\docs\\pipe");
  ExpectNotFound(u"local1://c/docs/dangling", "c:\\docs\\dangling");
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

TEST_F(LocalFileResponseTest, NeverServesWhatLiesInAHiddenFolderOrBehindALinkToIt) {
  const struct {
    const char* url;
    const char* heading;
  } refused[] = {
      {"local1://c/docs/.git/config", R"(c:\docs\.git\config)"},
      {"local1://c/docs/.git/", R"(c:\docs\.git\)"},
      {"local1://c/.hidden-dir/inner.txt", "c:\\.hidden-dir\\inner.txt"},
      {"local1://c/.hidden-dir", "c:\\.hidden-dir"},
      {"local1://c/docs/sub/.deep/x.txt", R"(c:\docs\sub\.deep\x.txt)"},
      {"local1://c/docs/to-secret", "c:\\docs\\to-secret"},
      {"local1://c/docs/into-hidden/inner.txt", R"(c:\docs\into-hidden\inner.txt)"},
      {"local1://c/docs/into-hidden/", R"(c:\docs\into-hidden\)"},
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

TEST_F(LocalFileResponseTest, AFileThatCannotBeOpenedIsNotFound) {
  // Root opens every file: the checks run as an ordinary user, which root becomes for them.
  ExpectAsAnOrdinaryUser([&] {
    fs::permissions(root_ / "docs" / "page.html", fs::perms::none);
    ExpectNotFound(u"local1://c/docs/page.html", "c:\\docs\\page.html");
    // A folder that cannot be read is listed without entries.
    fs::permissions(root_ / "docs", fs::perms::owner_write | fs::perms::owner_exec);
    const Answer answer = ExpectListing(u"local1://c/docs/");
    EXPECT_EQ(answer.body.find("<script>addRow("), std::string::npos);
  });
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
