#include "scheme/listing.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/lenient_json.h"
#include "core/text.h"
#include "platform/code_page.h"
#include "platform/drive_map.h"
#include "platform/file_system.h"
#include "platform/locale_format.h"
#include "scheme/listing_template.h"
#include "support/in_locale.h"
#include "support/in_time_zone.h"
#include "support/temp_folder.h"

namespace velatrix {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kHour = 3600;

// Seconds since 1970 of a calendar time that is local `utcOffset` seconds east of UTC.
std::int64_t SecondsOfLocal(int year, int month, int day, int hour, int minute, int second,
                            std::int64_t utcOffset) {
  std::tm calendar{};
  calendar.tm_year = year - 1900;
  calendar.tm_mon = month - 1;
  calendar.tm_mday = day;
  calendar.tm_hour = hour;
  calendar.tm_min = minute;
  calendar.tm_sec = second;
  return timegm(&calendar) - utcOffset;
}

// The user's formats, in a time zone of the test's choosing.
ListingFormat FormatAt(std::int64_t utcOffset) {
  LocaleFormats formats = CurrentLocaleFormats();
  formats.utcOffsetSeconds = utcOffset;
  return ListingFormat(formats);
}

TEST(ListingFormat, WritesInTheUsersLocaleAndTimeZone) {
  const std::int64_t afternoon = SecondsOfLocal(2026, 12, 15, 13, 45, 30, 0);
  const std::int64_t midnight = SecondsOfLocal(2026, 12, 15, 0, 0, 0, 0);
  {
    const InLocale c("C");
    const ListingFormat format = FormatAt(0);
    EXPECT_EQ(format.DisplaySize(1536), u"1.5 kB");
    EXPECT_EQ(format.DisplayDate(afternoon), u"12/15/26 13:45:30");
    EXPECT_EQ(format.DisplayDate(midnight), u"12/15/26");
  }
  {
    const InLocale german("de_DE.UTF-8");
    const ListingFormat format = FormatAt(0);
    EXPECT_EQ(format.DisplaySize(1536), u"1,5 kB");
    EXPECT_EQ(format.DisplayDate(afternoon), u"15.12.2026 13:45:30");
    EXPECT_EQ(format.DisplayDate(midnight), u"15.12.2026");
    // Local time: eight hours east, midnight comes eight hours earlier; 5:45 west, later.
    EXPECT_EQ(FormatAt(8 * kHour).DisplayDate(midnight - 8 * kHour), u"15.12.2026");
    EXPECT_EQ(FormatAt(8 * kHour).DisplayDate(afternoon), u"15.12.2026 21:45:30");
    EXPECT_EQ(FormatAt(-(5 * kHour + 3 * kHour / 4)).DisplayDate(afternoon),
              u"15.12.2026 08:00:30");
  }
  // Without a zone of its own, a listing writes the time in force now.
  const InLocale c("C");
  const std::int64_t offsetNow = CurrentLocaleFormats().utcOffsetSeconds;
  EXPECT_EQ(ListingFormat(CurrentLocaleFormats())
                .DisplayDate(SecondsOfLocal(2026, 12, 15, 13, 45, 30, offsetNow)),
            u"12/15/26 13:45:30");
}

TEST(ListingFormat, ShowsTimesOutsideItsRangeAsItsEnds) {
  const InLocale german("de_DE.UTF-8");
  const struct {
    std::int64_t modified;
    std::int64_t utcOffset;
    std::u16string date;
  } cases[] = {
      {-1, 0, u"31.12.1969 23:59:59"},
      {-11'644'473'601, 0, u"31.12.1600 23:59:59"},
      {910'692'730'084, 0, u"14.09.30828 02:48:04"},
      {910'692'730'085, 0, u"14.09.30828 02:48:04"},
      {INT64_MAX, 14 * kHour, u"14.09.30828 16:48:04"},
      {-933'981'677'284, 0, u"19.04.-27627 21:11:56"},
      {INT64_MIN, -12 * kHour, u"19.04.-27627 09:11:56"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatAt(c.utcOffset).DisplayDate(c.modified), c.date) << c.modified;
  }
}

TEST(ListingFormat, WritesAnEntrysScriptLine) {
  const InLocale c("C");
  const ListingFormat format = FormatAt(0);
  const std::int64_t date = SecondsOfLocal(2026, 12, 15, 13, 45, 30, 0);
  EXPECT_EQ(format.Line({u"a\"b.txt", ListingKind::kFile, 1536, date}),
            u"<script>addRow(\"a\\\"b.txt\",\"a%22b.txt\",0,\"1.5 kB\",\"12/15/26 13:45:30\");"
            u"</script>\r\n");
  EXPECT_EQ(format.Line({u"docs", ListingKind::kFolder, 0, date}),
            u"<script>addRow(\"docs\",\"docs\",1,\"0 B\",\"12/15/26 13:45:30\");</script>\r\n");
}

ListingKind KindNamed(std::u16string_view name) {
  const std::pair<std::u16string_view, ListingKind> kinds[] = {
      {u"file", ListingKind::kFile},
      {u"folder", ListingKind::kFolder},
      {u"parent", ListingKind::kParent},
      {u"unreadable", ListingKind::kUnreadable},
  };
  const auto* kind = std::find_if(std::begin(kinds), std::end(kinds),
                                  [&](const auto& known) { return known.first == name; });
  EXPECT_NE(kind, std::end(kinds)) << ToUtf8(name);
  return kind != std::end(kinds) ? kind->second : ListingKind::kFile;
}

// The line of each kind of entry, which listing_test.mjs gives the page to see what its row shows.
TEST(ListingFormat, WritesTheLinesOfTheSharedCases) {
  const InLocale c("C");
  const ListingFormat format = FormatAt(0);
  std::ifstream file(VELATRIX_SCHEME_TEST_DATA "/listing_cases.json", std::ios::binary);
  ASSERT_TRUE(file) << "the cases are missing";
  const Parsed<JsonMembers> table =
      ReadLenientObject(FromUtf8(std::string(std::istreambuf_iterator<char>(file), {})));
  ASSERT_TRUE(table.HasValue()) << table.Error().reason;
  const JsonMembers cases = ReadLenientObject(table->Text(u"cases")).Value();
  ASSERT_EQ(cases.All().size(), 7U);
  for (const auto& [name, fields] : cases.All()) {
    SCOPED_TRACE(ToUtf8(name));
    const JsonMembers row = ReadLenientObject(fields).Value();
    const JsonMembers entry = ReadLenientObject(row.Text(u"entry")).Value();
    EXPECT_EQ(format.Line({entry.Text(u"name"), KindNamed(entry.Text(u"kind")),
                           std::stoll(ToUtf8(entry.Text(u"size"))),
                           std::stoll(ToUtf8(entry.Text(u"modified")))}),
              row.Text(u"line"));
  }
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

TEST_F(ListingTest, WritesEachEntrysTimeAndAnEntryItCannotReadAsAlways) {
  const InLocale german("de_DE.UTF-8");
  const std::int64_t written = SecondsOfLocal(2026, 12, 15, 13, 45, 30, 0);
  const timespec times[2] = {{0, UTIME_OMIT}, {written, 999'999'999}};
  ASSERT_EQ(utimensat(AT_FDCWD, (root_ / "sub" / "b.txt").c_str(), times, 0), 0);
  fs::create_symlink("loop", root_ / "sub" / "loop");
  const std::string page = Build(u"c:\\sub", root_ / "sub", false).document;
  const ListingFormat format(CurrentLocaleFormats());
  const auto row = [&](const std::string& name, const std::string& size, std::int64_t modified) {
    return "<script>addRow(\"" + name + "\",\"" + name + "\",0,\"" + size + "\",\"" +
           ToNarrow(format.DisplayDate(modified)) + "\");</script>\r\n";
  };
  EXPECT_NE(page.find(row("b.txt", "3 B", written)), std::string::npos);
  // A link to itself has nothing to tell: a file of no size, written when Windows' time began.
  EXPECT_NE(page.find(row("loop", "0 B", SecondsOfLocal(1601, 1, 1, 0, 0, 0, 0))),
            std::string::npos);
}

// The lines after the page, which launchers' templates and tools read, for every kind of entry and
// every sign a name may hold, as the listing has always written them.
TEST_F(ListingTest, WritesTheLinesOfEveryKindOfEntryAsAlways) {
  const InLocale english("en_US.UTF-8");
  const InTimeZone utc("UTC");
  const fs::path folder = root_ / "every";
  fs::create_directories(folder / "docs");
  fs::create_directories(folder / "文件夹");
  const std::string names[] = {
      "plain.txt", ".hidden",         "a+b%c#d&e<f>\"g'.txt",         "with space.txt",
      "中文.txt",  "bad\xff\xfe.txt", std::string(200, 'n') + ".txt",
  };
  for (const std::string& name : names) {
    std::ofstream(folder / name) << std::string(name.size() * 100, 'x');
  }
  fs::create_symlink("plain.txt", folder / "link to file");
  fs::create_symlink("docs", folder / "link to folder");
  fs::create_symlink("nowhere", folder / "broken");
  fs::create_symlink("loop", folder / "loop");
  ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
  const std::int64_t written = SecondsOfLocal(2026, 12, 15, 13, 45, 30, 0);
  const timespec times[2] = {{0, UTIME_OMIT}, {written, 0}};
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    ASSERT_EQ(utimensat(AT_FDCWD, entry.path().c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
  }
  ASSERT_EQ(utimensat(AT_FDCWD, root_.c_str(), times, 0), 0);

  const Listing listing = Build(u"c:\\every", folder, false);
  const std::string page = ListingTemplate(NarrowCharsetName());
  ASSERT_TRUE(listing.document.starts_with(page));
  std::ifstream expected(VELATRIX_SCHEME_TEST_DATA "/listing_every_kind.lines", std::ios::binary);
  ASSERT_TRUE(expected) << "the expected lines are missing";
  EXPECT_EQ(listing.document.substr(page.size()),
            std::string(std::istreambuf_iterator<char>(expected), {}));
}

}  // namespace
}  // namespace velatrix
