#include "scheme/local_file_response.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/text.h"
#include "platform/code_page.h"
#include "scheme/listing.h"
#include "scheme/local_file_response_fixture.h"
#include "support/in_locale.h"

namespace velatrix {
namespace {

namespace fs = std::filesystem;

// The tree of the shared tests with links, a dangling one among them, and a pipe.
class PosixLocalFileResponseTest : public LocalFileResponseTest {
 protected:
  void SetUp() override {
    LocalFileResponseTest::SetUp();
    mkfifo((root_ / "docs" / "pipe").c_str(), 0600);
    fs::create_symlink(root_ / "docs" / "missing", root_ / "docs" / "dangling");
    fs::create_symlink(root_ / "docs" / "sub", root_ / "docs" / "linked");
    fs::create_symlink(root_ / "docs" / "page.html", root_ / "docs" / "alias.html");
    fs::create_symlink(root_ / "docs" / ".secret", root_ / "docs" / "to-secret");
    fs::create_directory_symlink(root_ / ".hidden-dir", root_ / "docs" / "into-hidden");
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
};

TEST_F(PosixLocalFileResponseTest, ReadsEscapesInTheUtf8CodePage) {
  ExpectFile(u"local1://c/docs/%E4%B8%AD%20%E6%96%87.txt", u"text/plain", "chinese");
}

TEST_F(PosixLocalFileResponseTest, ServesWhatLinksLeadTo) {
  ExpectFile(u"local1://c/docs/alias.html", u"text/html", "<h1>page</h1>");
  ExpectListing(u"local1://c/docs/linked/");
  const Answer docs = ExpectListing(u"local1://c/docs/");
  EXPECT_NE(docs.body.find("addRow(\"linked\",\"linked\",1"), std::string::npos);
}

TEST_F(PosixLocalFileResponseTest, EachListedLinkLeadsToItsFile) {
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

TEST_F(PosixLocalFileResponseTest, NeverServesPipesOrDanglingLinks) {
  ExpectNotFound(u"local1://c/docs/pipe", "c:\\docs\\pipe");
  ExpectNotFound(u"local1://c/docs/dangling", "c:\\docs\\dangling");
}

TEST_F(PosixLocalFileResponseTest, NeverServesWhatLiesBehindALinkToAHiddenName) {
  const struct {
    const char* url;
    const char* heading;
  } refused[] = {
      {"local1://c/docs/to-secret", "c:\\docs\\to-secret"},
      {"local1://c/docs/into-hidden/inner.txt", R"(c:\docs\into-hidden\inner.txt)"},
      {"local1://c/docs/into-hidden/", R"(c:\docs\into-hidden\)"},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.url);
    ExpectNotFound(FromUtf8(r.url), r.heading);
  }
}

TEST_F(PosixLocalFileResponseTest, AFileThatCannotBeOpenedIsNotFound) {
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

}  // namespace
}  // namespace velatrix
