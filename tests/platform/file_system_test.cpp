#include "platform/file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <limits>

#include "platform/byte_stream.h"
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

class FileStreamTest : public ::testing::Test {
 protected:
  void Write(const std::string& bytes) const {
    std::ofstream(file_, std::ios::binary | std::ios::trunc) << bytes;
  }
  static std::string ReadAll(ByteStream& stream) {
    std::string body;
    char buffer[4];
    while (const std::size_t got = stream.Read(buffer, sizeof buffer)) {
      body.append(buffer, got);
    }
    return body;
  }

  TempFolder folder_;
  fs::path file_ = folder_.path() / "digits.txt";
};

TEST_F(FileStreamTest, KnowsWhereTheFileReallyIs) {
  Write("0123456789");
  fs::create_symlink(file_, folder_.path() / "link");
  const auto stream = FileStream::Open((folder_.path() / "link").string());
  ASSERT_TRUE(stream);
  EXPECT_EQ(stream->RealPath(), fs::canonical(file_).string());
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

TEST_F(FileStreamTest, APipeIsRefusedWithoutWaitingForAWriter) {
  const fs::path pipe = folder_.path() / "pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  auto opening = std::async(std::launch::async, [&] { return FileStream::Open(pipe.string()); });
  if (opening.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    // Free the waiting thread before failing.
    ::close(::open(pipe.c_str(), O_WRONLY | O_NONBLOCK));
    FAIL() << "opening a pipe waited for a writer";
  }
  EXPECT_EQ(opening.get(), nullptr);
  EXPECT_EQ(FileStream::Open("/dev/null"), nullptr);
  EXPECT_EQ(FileStream::Open(folder_.path().string()), nullptr);
}

TEST(FileTimeFromUnix, TimesFarAwayStayInOrder) {
  // tmpfs keeps any 64-bit time a file is given.
  const std::int64_t latest = FileTimeFromUnix(std::numeric_limits<std::int64_t>::max(), 0);
  const std::int64_t earliest = FileTimeFromUnix(std::numeric_limits<std::int64_t>::min(), 0);
  EXPECT_GT(FileTimeFromUnix(9'999'999'999'999, 0), FileTimeFromUnix(1'765'000'000, 0));
  EXPECT_LT(FileTimeFromUnix(-9'999'999'999'999, 0), FileTimeFromUnix(0, 0));
  EXPECT_GE(latest, FileTimeFromUnix(9'999'999'999'999, 0));
  EXPECT_LE(earliest, FileTimeFromUnix(-9'999'999'999'999, 0));
  EXPECT_EQ(UnixSecondsFromFileTime(FileTimeFromUnix(1'765'000'000, 999'999'999)), 1'765'000'000);
}

TEST(ReadFolder, ReadsThroughLinksAndKnowsWhereTheFolderIs) {
  TempFolder folder;
  fs::create_directories(folder.path() / "real");
  std::ofstream(folder.path() / "real" / "a.txt") << "a";
  fs::create_directory_symlink(folder.path() / "real", folder.path() / "link");
  const FolderContents contents = ReadFolder((folder.path() / "link").string());
  EXPECT_EQ(contents.realPath, fs::canonical(folder.path() / "real").string());
  std::vector<std::string> names;
  for (const FolderEntry& entry : contents.entries) {
    names.push_back(entry.name);
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"..", "a.txt"}));
  const FolderContents missing = ReadFolder((folder.path() / "missing").string());
  EXPECT_TRUE(missing.realPath.empty());
  EXPECT_TRUE(missing.entries.empty());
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

  const ContentTypes none = ContentTypes::Load((folder.path() / "missing").string());
  const struct {
    const char* extension;
    const char* type;
  } essentials[] = {
      {".html", "text/html"},        {".css", "text/css"},          {".js", "text/javascript"},
      {".json", "application/json"}, {".svg", "image/svg+xml"},     {".png", "image/png"},
      {".JPG", "image/jpeg"},        {".gif", "image/gif"},         {".webp", "image/webp"},
      {".ico", "image/x-icon"},      {".wasm", "application/wasm"}, {".woff", "font/woff"},
      {".woff2", "font/woff2"},      {".ttf", "font/ttf"},          {".mp4", "video/mp4"},
      {".webm", "video/webm"},       {".mp3", "audio/mpeg"},        {".ogg", "audio/ogg"},
      {".wav", "audio/wav"},         {".txt", "text/plain"},        {".avif", "image/avif"},
  };
  for (const auto& e : essentials) {
    EXPECT_EQ(none.ForExtension(e.extension), e.type) << e.extension;
  }
}

}  // namespace
}  // namespace velatrix
