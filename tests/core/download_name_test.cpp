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
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(SafeDownloadName(c.suggested), c.saved);
  }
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
