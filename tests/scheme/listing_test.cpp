#include "scheme/listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/file_system.h"

namespace velatrix {
namespace {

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
  names.reserve(entries.size());
  for (const ListingEntry& entry : entries) {
    names.push_back(entry.name);
  }
  return names;
}

TEST(CompareEntries, PutsFoldersFirstAndLettersBeforeOtherSigns) {
  constexpr ListingKind kFolder = ListingKind::kFolder;
  EXPECT_EQ(Sorted({{u"b"},
                    {u"A", kFolder},
                    {u"a.txt"},
                    {u"C", kFolder},
                    {u"..", ListingKind::kParent},
                    {u"_", ListingKind::kUnreadable}}),
            (std::vector<std::u16string>{u"..", u"A", u"C", u"a.txt", u"b", u"_"}));
  EXPECT_EQ(Sorted({{u"_x"}, {u"b"}, {u"ab"}, {u"abc"}}),
            (std::vector<std::u16string>{u"ab", u"abc", u"b", u"_x"}));
  EXPECT_EQ(CompareEntries({u"ABC"}, {u"abc"}), 0);
}

// An entry as a folder gives it; "what cannot be read" has nothing but its name.
FolderEntry Entry(std::string name, FileKind kind, std::int64_t size = 0,
                  FileMetadata::Status status = FileMetadata::Status::kFound) {
  FileMetadata metadata;
  metadata.status = status;
  metadata.kind = kind;
  metadata.size = size;
  return {std::move(name), metadata};
}

TEST(BuildListing, ADriveRootHasNoParentEntry) {
  const Listing listing =
      BuildListing(u"c:", {Entry("..", FileKind::kFolder), Entry("sub", FileKind::kFolder)}, true);
  EXPECT_EQ(listing.path, u"c:\\");
  EXPECT_TRUE(listing.document.starts_with("<!doctype html>"));
  EXPECT_NE(listing.document.find("<meta charset=\"" + NarrowCharsetName() + "\" />"),
            std::string::npos);
  EXPECT_NE(listing.document.find("<script>start(\"c:\\\\\");</script>\r\n"), std::string::npos);
  EXPECT_EQ(listing.document.find("addRow(\"..\""), std::string::npos);
  EXPECT_NE(listing.document.find("addRow(\"sub\",\"sub\",1,"), std::string::npos);
}

TEST(BuildListing, ListsTheParentThenFoldersThenFiles) {
  const Listing listing =
      BuildListing(u"c:\\sub",
                   {Entry("b.txt", FileKind::kFile, 3), Entry("deeper", FileKind::kFolder),
                    Entry("A.txt", FileKind::kFile), Entry("..", FileKind::kFolder),
                    Entry("gone", FileKind::kFile, 5, FileMetadata::Status::kUnreadable)},
                   false);
  EXPECT_EQ(listing.path, u"c:\\sub\\");
  const std::string& page = listing.document;
  const std::size_t start = page.find("<script>start(\"c:\\\\sub\\\\\");</script>\r\n");
  const std::size_t parent = page.find(R"(<script>addRow("..","..",1,)");
  const std::size_t deeper = page.find(R"(<script>addRow("deeper","deeper",1,)");
  const std::size_t a = page.find(R"(<script>addRow("A.txt","A.txt",0,"0 B",)");
  const std::size_t b = page.find(R"(<script>addRow("b.txt","b.txt",0,"3 B",)");
  // What cannot be read is a file of no size.
  const std::size_t gone = page.find(R"(<script>addRow("gone","gone",0,"0 B",)");
  ASSERT_NE(start, std::string::npos);
  EXPECT_LT(start, parent);
  EXPECT_LT(parent, deeper);
  EXPECT_LT(deeper, a);
  EXPECT_LT(a, b);
  EXPECT_LT(b, gone);
  EXPECT_NE(gone, std::string::npos);
  EXPECT_TRUE(page.ends_with("</script>\r\n"));
}

TEST(BuildListing, AFolderWithNoEntriesListsNothing) {
  const Listing listing = BuildListing(u"c:\\", {}, true);
  EXPECT_TRUE(listing.document.ends_with("<script>start(\"c:\\\\\");</script>\r\n"));
  EXPECT_EQ(listing.document.find("addRow(\""), std::string::npos);
}

}  // namespace
}  // namespace velatrix
