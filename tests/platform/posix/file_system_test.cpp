#include "platform/file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>

#include "platform/file_stream_fixture.h"
#include "support/temp_folder.h"

namespace velatrix {
namespace {

namespace fs = std::filesystem;

TEST_F(FileStreamTest, KnowsWhereTheFileReallyIs) {
  Write("0123456789");
  fs::create_symlink(file_, folder_.path() / "link");
  const auto stream = FileStream::Open((folder_.path() / "link").string());
  ASSERT_TRUE(stream);
  EXPECT_EQ(stream->RealPath(), fs::canonical(file_).string());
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

void SetModified(const fs::path& path, std::int64_t seconds, long nanoseconds) {
  const timespec times[2] = {{0, UTIME_OMIT}, {seconds, nanoseconds}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

TEST(ReadMetadata, TellsWhatAPathLeadsTo) {
  using Status = FileMetadata::Status;
  TempFolder folder;
  const fs::path& base = folder.path();
  std::ofstream(base / "file.txt") << "abc";
  std::ofstream(base / ".hidden") << "h";
  fs::create_directory(base / "folder");
  std::ofstream(base / "folder" / "inner.txt") << "inner";
  ASSERT_EQ(mkfifo((base / "pipe").c_str(), 0600), 0);
  fs::create_symlink(base / "file.txt", base / "link-to-file");
  fs::create_directory_symlink(base / "folder", base / "link-to-folder");
  fs::create_symlink(base / "missing", base / "dangling");
  fs::create_symlink("loop", base / "loop");
  // Before 1970 with a fraction: the whole second below it. After 2038: no 32-bit limit.
  SetModified(base / "file.txt", -1, 999'999'999);
  SetModified(base / "folder", 4'102'444'800, 0);
  SetModified(base / "link-to-file", 7, 0);
  SetModified(base / "pipe", 8, 0);
  SetModified(base / ".hidden", 9, 0);
  const struct {
    const char* path;
    Status status;
    FileKind kind = FileKind::kOther;
    bool hidden = false;
    std::int64_t size = 0;
    std::int64_t modified = 0;
  } cases[] = {
      {"file.txt", Status::kFound, FileKind::kFile, false, 3, -1},
      {"link-to-file", Status::kFound, FileKind::kFile, false, 3, -1},
      {"folder", Status::kFound, FileKind::kFolder, false, 0, 4'102'444'800},
      {"link-to-folder/", Status::kFound, FileKind::kFolder, false, 0, 4'102'444'800},
      {"pipe", Status::kFound, FileKind::kOther, false, 0, 8},
      {".hidden", Status::kFound, FileKind::kFile, true, 1, 9},
      {"dangling", Status::kNotFound},
      {"missing", Status::kNotFound},
      {"file.txt/inner", Status::kNotFound},
      {"loop", Status::kUnreadable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const FileMetadata metadata = ReadMetadata((base / c.path).string());
    EXPECT_EQ(metadata.status, c.status);
    if (c.status == Status::kFound) {
      EXPECT_EQ(metadata.kind, c.kind);
      EXPECT_EQ(metadata.hidden, c.hidden);
      EXPECT_EQ(metadata.size, c.size);
      EXPECT_EQ(metadata.modified, c.modified);
    }
  }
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

TEST(ReadFolder, ListsADanglingLinkAsItself) {
  TempFolder folder;
  fs::create_symlink("nowhere", folder.path() / "dangling");
  SetModified(folder.path() / "dangling", 70, 0);
  const FolderContents contents = ReadFolder(folder.path().string());
  const auto dangling =
      std::find_if(contents.entries.begin(), contents.entries.end(),
                   [](const FolderEntry& entry) { return entry.name == "dangling"; });
  ASSERT_NE(dangling, contents.entries.end());
  EXPECT_EQ(dangling->metadata.status, FileMetadata::Status::kFound);
  EXPECT_EQ(dangling->metadata.kind, FileKind::kOther);
  EXPECT_EQ(dangling->metadata.size, 7);  // the length of the path it holds
  EXPECT_EQ(dangling->metadata.modified, 70);
}

}  // namespace
}  // namespace velatrix
