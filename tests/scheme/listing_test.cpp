#include "scheme/listing.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "core/text.h"
#include "platform/code_page.h"
#include "platform/drive_map.h"
#include "platform/file_system.h"
#include "platform/locale_format.h"
#include "support/in_locale.h"
#include "support/temp_folder.h"

namespace velatrix {
namespace {

namespace fs = std::filesystem;

// The file time of a local calendar time, as the listing converts it back.
std::int64_t FileTimeOfLocal(int year, int month, int day, int hour, int minute, int second,
                             int milliseconds) {
  std::tm calendar{};
  calendar.tm_year = year - 1900;
  calendar.tm_mon = month - 1;
  calendar.tm_mday = day;
  calendar.tm_hour = hour;
  calendar.tm_min = minute;
  calendar.tm_sec = second;
  const std::int64_t asUtc = timegm(&calendar);
  return FileTimeFromUnix(asUtc - CurrentUtcOffsetSeconds(), milliseconds * 1'000'000LL);
}

TEST(DisplaySize, RoundsTenthsHalfUpAndPicksTheUnitBeforeRounding) {
  const struct {
    std::int64_t size;
    std::u16string text;
  } cases[] = {
      {0, u"0 B"},
      {1023, u"1023 B"},
      {1024, u"1.0 kB"},
      {1280, u"1.3 kB"},
      {1536, u"1.5 kB"},
      {2304, u"2.3 kB"},
      {1048575, u"1024.0 kB"},
      {1048576, u"1.0 MB"},
      {1073741824LL * 5 / 2, u"2.5 GB"},
      {1099511627776LL, u"1.0 TB"},
      {1125899906842624LL * 3, u"3.0 PB"},
      {1152921504606846975LL, u"1024.0 PB"},
      {1152921504606846976LL, u"big"},
      {INT64_MAX, u"big"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DisplaySize(c.size, u"."), c.text) << c.size;
  }
  EXPECT_EQ(DisplaySize(1536, u","), u"1,5 kB");
}

TEST(ListingEntry, FormatsInTheUsersLocale) {
  const std::int64_t afternoon = FileTimeOfLocal(2026, 12, 15, 13, 45, 30, 0);
  const std::int64_t midnight = FileTimeOfLocal(2026, 12, 15, 0, 0, 0, 500);
  {
    const InLocale c("C");
    EXPECT_EQ(ListingEntry(u"a", 1536, afternoon, 0).DisplaySize(), u"1.5 kB");
    EXPECT_EQ(ListingEntry(u"a", 0, afternoon, 0).DisplayDate(), u"12/15/26 13:45:30");
    EXPECT_EQ(ListingEntry(u"a", 0, midnight, 0).DisplayDate(), u"12/15/26");
  }
  {
    const InLocale german("de_DE.UTF-8");
    EXPECT_EQ(ListingEntry(u"a", 1536, afternoon, 0).DisplaySize(), u"1,5 kB");
    EXPECT_EQ(ListingEntry(u"a", 0, afternoon, 0).DisplayDate(), u"15.12.2026 13:45:30");
    EXPECT_EQ(ListingEntry(u"a", 0, midnight, 0).DisplayDate(), u"15.12.2026");
  }
}

TEST(ListingEntry, WritesItsScriptLine) {
  const InLocale c("C");
  const std::int64_t date = FileTimeOfLocal(2026, 12, 15, 13, 45, 30, 0);
  EXPECT_EQ(ListingEntry(u"a\"b.txt", 1536, date, 0).Display(),
            u"<script>addRow(\"a\\\"b.txt\",\"a\\\"b.txt\",0,\"1.5 kB\",\"12/15/26 13:45:30\");"
            u"</script>\r\n");
  EXPECT_EQ(ListingEntry(u"docs", 0, date, kAttrFolder).Display(),
            u"<script>addRow(\"docs\",\"docs\",1,\"0 B\",\"12/15/26 13:45:30\");</script>\r\n");
}

TEST(JsStringEscape, KeepsNamesInsideTheirString) {
  EXPECT_EQ(JsStringEscape(u"plain é.txt"), u"plain é.txt");
  EXPECT_EQ(JsStringEscape(u"中"), u"\\u4E2D");
  EXPECT_EQ(JsStringEscape(u"a\"b\\c"), u"a\\\"b\\\\c");
  // Nothing in a name can close the script element or the string.
  EXPECT_EQ(JsStringEscape(u"</script><b>"), u"\\u003C/script\\u003E\\u003Cb\\u003E");
  EXPECT_EQ(JsStringEscape(u"a\nb\u2028"), u"a\\u000Ab\\u2028");
}

std::vector<std::u16string> Sorted(std::vector<ListingEntry> entries) {
  std::sort(entries.begin(), entries.end(),
            [](const ListingEntry& a, const ListingEntry& b) { return CompareEntries(a, b) < 0; });
  std::vector<std::u16string> names;
  for (const ListingEntry& entry : entries) {
    names.push_back(entry.name);
  }
  return names;
}

TEST(CompareEntries, PutsFoldersFirstAndLettersBeforeOtherSigns) {
  EXPECT_EQ(Sorted({{u"b", 0, 0, 0},
                    {u"A", 0, 0, kAttrFolder},
                    {u"a.txt", 0, 0, 0},
                    {u"C", 0, 0, kAttrFolder}}),
            (std::vector<std::u16string>{u"A", u"C", u"a.txt", u"b"}));
  EXPECT_EQ(Sorted({{u"_x", 0, 0, 0}, {u"b", 0, 0, 0}, {u"ab", 0, 0, 0}, {u"abc", 0, 0, 0}}),
            (std::vector<std::u16string>{u"ab", u"abc", u"b", u"_x"}));
  EXPECT_EQ(CompareEntries({u"ABC", 0, 0, 0}, {u"abc", 0, 0, 0}), 0);
}

class ListingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root_ / "sub" / "deeper");
    std::ofstream(root_ / "sub" / "b.txt") << "bbb";
    std::ofstream(root_ / "sub" / "A.txt") << "";
  }
  [[nodiscard]] Listing Build(std::u16string_view path, const fs::path& folder, bool root) const {
    return BuildListing(path, ReadFolder(folder.string()).entries, root);
  }

  TempFolder folder_;
  fs::path root_ = folder_.path();
};

TEST_F(ListingTest, ADriveRootHasNoParentEntry) {
  const Listing listing = Build(u"c:", root_, true);
  EXPECT_EQ(listing.path, u"c:\\");
  EXPECT_TRUE(listing.document.starts_with("<!DOCTYPE html>"));
  EXPECT_NE(listing.document.find("<meta charset=\"" + NarrowCharsetName() + "\">"),
            std::string::npos);
  EXPECT_NE(listing.document.find("<script>start(\"c:\\\\\");</script>\r\n"), std::string::npos);
  EXPECT_EQ(listing.document.find("addRow(\"..\""), std::string::npos);
  EXPECT_NE(listing.document.find("addRow(\"sub\",\"sub\",1,"), std::string::npos);
}

TEST_F(ListingTest, AFolderListsItsParentThenFoldersThenFiles) {
  const Listing listing = Build(u"c:\\sub", root_ / "sub", false);
  EXPECT_EQ(listing.path, u"c:\\sub\\");
  const std::string& page = listing.document;
  const std::size_t start = page.find("<script>start(\"c:\\\\sub\\\\\");</script>\r\n");
  const std::size_t parent = page.find("<script>addRow(\"..\",\"..\",1,");
  const std::size_t deeper = page.find("<script>addRow(\"deeper\",\"deeper\",1,");
  const std::size_t a = page.find("<script>addRow(\"A.txt\",\"A.txt\",0,\"0 B\",");
  const std::size_t b = page.find("<script>addRow(\"b.txt\",\"b.txt\",0,\"3 B\",");
  ASSERT_NE(start, std::string::npos);
  EXPECT_LT(start, parent);
  EXPECT_LT(parent, deeper);
  EXPECT_LT(deeper, a);
  EXPECT_LT(a, b);
  EXPECT_NE(b, std::string::npos);
  EXPECT_TRUE(page.ends_with("</script>\r\n"));
}

TEST_F(ListingTest, AFolderThatCannotBeReadListsNothing) {
  const Listing listing = Build(u"c:\\", root_ / "missing", true);
  EXPECT_TRUE(listing.document.ends_with("<script>start(\"c:\\\\\");</script>\r\n"));
  EXPECT_EQ(listing.document.find("addRow(\""), std::string::npos);
}

}  // namespace
}  // namespace velatrix
