#include "scheme/listing.h"

#include <gtest/gtest.h>

#include <string>

#include "core/text.h"
#include "support/user_locale.h"

namespace velatrix {
namespace {

// 2026-03-07 14:05:09 and the midnight before, in seconds since 1970.
constexpr std::int64_t kAfternoon = 1'772'892'309;
constexpr std::int64_t kMidnight = 1'772'841'600;

// The user's formats, in a time zone of the test's choosing.
ListingFormat FormatAt(std::int64_t utcOffset) {
  LocaleFormats formats = CurrentLocaleFormats();
  formats.utcOffsetSeconds = utcOffset;
  return ListingFormat(formats);
}

FolderEntry File(std::string name, std::int64_t size, std::int64_t modified) {
  FileMetadata metadata;
  metadata.status = FileMetadata::Status::kFound;
  metadata.kind = FileKind::kFile;
  metadata.size = size;
  metadata.modified = modified;
  return {std::move(name), metadata};
}

// A folder of one file, written at 14:05:09 local time.
std::string ListingOf(const std::string& name) {
  const std::int64_t offset = CurrentLocaleFormats().utcOffsetSeconds;
  return BuildListing(u"c:\\docs", {File(name, 1536, kAfternoon - offset)}, false).document;
}

TEST_F(InChineseLocale, ListsInTheUsersFormatsAndCodePage) {
  const ListingFormat format = FormatAt(0);
  EXPECT_EQ(format.DisplaySize(1536), u"1.5 kB");
  EXPECT_EQ(format.DisplayDate(kAfternoon), u"2026/3/7 14:05:09");
  EXPECT_EQ(format.DisplayDate(kMidnight), u"2026/3/7");
  EXPECT_EQ(FormatAt(8 * 3600).DisplayDate(kMidnight - 8 * 3600), u"2026/3/7");
  const std::string page = ListingOf("中文.txt");
  EXPECT_NE(page.find("<meta charset=\"GBK\" />"), std::string::npos);
  EXPECT_NE(page.find("<script>addRow(\"\\u4E2D\\u6587.txt\",\"%D6%D0%CE%C4.txt\",0,"
                      "\"1.5 kB\",\"2026/3/7 14:05:09\");</script>\r\n"),
            std::string::npos);
}

TEST_F(InEnglishLocale, ListsInTheUsersFormatsAndCodePage) {
  const ListingFormat format = FormatAt(0);
  EXPECT_EQ(format.DisplayDate(kAfternoon), u"3/7/2026 2:05:09 PM");
  EXPECT_EQ(format.DisplayDate(kMidnight), u"3/7/2026");
  // Characters up to U+00FF reach the page as the code page's bytes, or as its substitute.
  const std::string page = ListingOf("café ÿ.txt");
  EXPECT_NE(page.find("<meta charset=\"windows-1252\" />"), std::string::npos);
  EXPECT_NE(page.find("<script>addRow(\"caf\xE9 \xFF.txt\",\"caf%E9%20%FF.txt\",0,"
                      "\"1.5 kB\",\"3/7/2026 2:05:09 PM\");</script>\r\n"),
            std::string::npos);
}

TEST_F(InGermanLocale, ListsInTheUsersFormatsAndCodePage) {
  const ListingFormat format = FormatAt(0);
  EXPECT_EQ(format.DisplaySize(1536), u"1,5 kB");
  const std::u16string date = format.DisplayDate(kAfternoon);
  // Windows writes day and month with two digits, wine with as many as they need.
  EXPECT_TRUE(date == u"07.03.2026 14:05:09" || date == u"7.3.2026 14:05:09") << ToUtf8(date);
  EXPECT_NE(ListingOf("a.txt").find("\"1,5 kB\",\"" + ToUtf8(date) + "\""), std::string::npos);
}

// Times before the years the system writes show as its first moment, those after as its last:
// an entry that cannot be read too, wherever the time zone puts it.
TEST_F(InEnglishLocale, ShowsTimesTheSystemCannotWriteAsItsEnds) {
  EXPECT_EQ(FormatAt(0).DisplayDate(INT64_MIN), u"1/1/1601 12:00:00 AM");
  EXPECT_EQ(FormatAt(0).DisplayDate(INT64_MAX), u"12/31/30827 11:59:59 PM");
  EXPECT_EQ(FormatAt(0).Line({u"x", ListingKind::kUnreadable}),
            u"<script>addRow(\"x\",\"x\",0,\"0 B\",\"1/1/1601\");</script>\r\n");
  EXPECT_EQ(FormatAt(-5 * 3600).Line({u"x", ListingKind::kUnreadable}),
            u"<script>addRow(\"x\",\"x\",0,\"0 B\",\"1/1/1601 12:00:00 AM\");</script>\r\n");
}

}  // namespace
}  // namespace velatrix
