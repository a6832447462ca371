#include "platform/file_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/file_stream_fixture.h"
#include "platform/mime_types.h"
#include "support/temp_folder.h"

namespace velatrix {
namespace {

namespace fs = std::filesystem;

TEST(HasHiddenNameBelow, LooksAtEveryNameBelowTheBase) {
  const struct {
    const char* path;
    const char* base;
    bool hidden;
  } cases[] = {
      {"/srv/site/a/b.txt", "/srv/site", false},
      {"/srv/site/.git/config", "/srv/site", true},
      {"/srv/site/a/.b/c", "/srv/site/", true},
      {"/srv/site/a/.b", "/srv/site", true},
      {"/srv/site", "/srv/site", false},
      // The drive's own folder may lie in a hidden one: only what is below it counts.
      {"/home/u/.app/ui/index.html", "/home/u/.app", false},
      {"/home/u/.app/ui/.cache/x", "/home/u/.app", true},
      // Outside the drive, every name counts.
      {"/home/u/.ssh/id_rsa", "/srv/site", true},
      {"/srv/sitex/.y", "/srv/site", true},
      {"/srv/site2/a", "/srv/site", false},
      {"/home/u/.ssh/id_rsa", "/", true},
      {"/etc/passwd", "/", false},
      {"/a/b..c/d", "/", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(HasHiddenNameBelow(c.path, c.base), c.hidden);
  }
}

TEST_F(FileStreamTest, AFileThatGrowsGivesNoMoreThanItsSizeAtOpening) {
  Write("0123456789");
  const auto stream = FileStream::Open(file_.string());
  ASSERT_TRUE(stream);
  std::ofstream(file_, std::ios::binary | std::ios::app) << "more bytes";
  EXPECT_EQ(stream->Size(), 10);
  EXPECT_EQ(ReadAll(*stream), "0123456789");
}

TEST_F(FileStreamTest, AFileThatShrinksEndsEarly) {
  Write("0123456789");
  const auto stream = FileStream::Open(file_.string());
  ASSERT_TRUE(stream);
  fs::resize_file(file_, 3);
  EXPECT_EQ(stream->Size(), 10);
  EXPECT_EQ(ReadAll(*stream), "012");
}

TEST(ContentTypes, TheSystemTableWinsAndWebEssentialsAreAlwaysThere) {
  TempFolder folder;
  const fs::path table = folder.path() / "mime.types";
  std::ofstream(table) << "# comment\ntext/x-custom html\nimage/x-art art ART\n";
  const ContentTypes types = ContentTypes::Load(table.string());
  EXPECT_EQ(types.ForExtension(".html"), "text/x-custom");
  EXPECT_EQ(types.ForExtension(".Art"), "image/x-art");
  EXPECT_EQ(types.ForExtension(".mjs"), "text/javascript");
  EXPECT_EQ(types.ForExtension(".zzqx"), std::nullopt);
  EXPECT_EQ(types.ForExtension("html"), std::nullopt);

  // Without a system table, what the engine refuses under any other type still has its own:
  // module scripts, WebAssembly compiled as it streams in, style sheets, SVG pictures.
  const ContentTypes none = ContentTypes::Load((folder.path() / "missing").string());
  for (const char* script : {".js", ".mjs"}) {
    EXPECT_EQ(none.ForExtension(script), "text/javascript") << script;
  }
  EXPECT_EQ(none.ForExtension(".wasm"), "application/wasm");
  EXPECT_EQ(none.ForExtension(".CSS"), "text/css");
  EXPECT_EQ(none.ForExtension(".svg"), "image/svg+xml");
  EXPECT_EQ(none.ForExtension(".html"), "text/html");
}

}  // namespace
}  // namespace velatrix
