#include "scheme/local_file_response.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>
#include <utility>

#include "platform/byte_stream.h"
#include "platform/code_page.h"
#include "scheme/listing.h"

#include "core/text.h"
#include "scheme/local_file_response_fixture.h"

namespace velatrix {
namespace {

class WindowsLocalFileResponseTest : public LocalFileResponseTest {
 protected:
  void Mark(const std::string& name, DWORD attributes) {
    const std::filesystem::path path = root_ / std::u8string(name.begin(), name.end());
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), attributes)) << name;
  }
};

TEST_F(WindowsLocalFileResponseTest, FilesMarkedHiddenOrSystemAreListedButNeverServed) {
  Write("docs/marked-hidden.txt", "h");
  Write("docs/marked-system.txt", "s");
  Write("docs/marked-both.txt", "b");
  Mark("docs/marked-hidden.txt", FILE_ATTRIBUTE_HIDDEN);
  Mark("docs/marked-system.txt", FILE_ATTRIBUTE_SYSTEM);
  Mark("docs/marked-both.txt", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  for (const char* name : {"marked-hidden.txt", "marked-system.txt", "marked-both.txt"}) {
    SCOPED_TRACE(name);
    ExpectNotFound(u"local1://c/docs/" + FromUtf8(name), "c:\\docs\\" + std::string(name));
  }
  const Answer docs = ExpectListing(u"local1://c/docs/");
  for (const char* name : {"marked-hidden.txt", "marked-system.txt", "marked-both.txt"}) {
    EXPECT_NE(docs.body.find("addRow(\"" + std::string(name) + "\""), std::string::npos) << name;
  }
  // A folder marked so is still a folder, listed when asked for.
  Mark("docs/sub", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN);
  ExpectListing(u"local1://c/docs/sub/");
}

TEST_F(WindowsLocalFileResponseTest, NamesBeyondTheAnsiCodePageAreOpenedAndListed) {
  Write("docs/zażółć ł€.txt", "polish");
  Write("docs/中文名.txt", "chinese");
  // Addresses are read in the ANSI code page (1252 here); the names stay the system's, whole.
  for (const auto& [name, bytes] :
       {std::pair<std::u16string, std::string>{u"c:\\docs\\zażółć ł€.txt", "polish"},
        {u"c:\\docs\\中文名.txt", "chinese"}}) {
    const std::optional<std::string> path = Drives().ToFileSystemPath(name);
    ASSERT_TRUE(path.has_value());
    const auto stream = FileStream::Open(*path);
    ASSERT_NE(stream, nullptr) << *path;
    EXPECT_EQ(ReadToEnd(*stream, 4), bytes);
  }
  const Answer docs = ExpectListing(u"local1://c/docs/");
  for (const std::u16string name : {u"zażółć ł€.txt", u"中文名.txt"}) {
    EXPECT_NE(docs.body.find(ToNarrow(u"addRow(\"" + JsStringEscape(name) + u"\"")),
              std::string::npos)
        << ToUtf8(name);
  }
}

TEST(WindowsDefaultDrives, DriveLettersAreTheSystemsDrives) {
  const DriveMap drives = DriveMap::FromSetting(nullptr);
  const LocalFileResponse windows = ServeLocalUrl(u"local1://c/windows/", drives);
  EXPECT_EQ(windows.status, 200);
  EXPECT_EQ(windows.mimeType, u"text/html");
  const LocalFileResponse notepad = ServeLocalUrl(u"local1://C/Windows/notepad.exe", drives);
  EXPECT_EQ(notepad.status, 200);
  ASSERT_NE(notepad.body, nullptr);
  EXPECT_GT(notepad.body->Size(), 0);
  // A letter with no drive behind it is a drive that does not exist.
  for (const char16_t* url : {u"local1://q/", u"local1://q/a/b.txt"}) {
    const LocalFileResponse nothing = ServeLocalUrl(url, drives);
    EXPECT_EQ(nothing.status, 404) << ToUtf8(url);
  }
}

}  // namespace
}  // namespace velatrix
