#include "platform/file_system.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/byte_stream.h"
#include "platform/file_presence.h"
#include "support/temp_folder.h"

namespace velatrix {
namespace {

namespace fs = std::filesystem;

std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

void Mark(const fs::path& path, DWORD attributes) {
  ASSERT_TRUE(SetFileAttributesW(path.c_str(), attributes)) << path;
}

// `seconds` since 1970 as the 100-nanosecond steps since 1601 that Windows keeps.
void SetModified(const fs::path& path, std::int64_t seconds, std::int64_t steps) {
  const std::uint64_t since1601 =
      static_cast<std::uint64_t>((seconds + 11'644'473'600) * 10'000'000 + steps);
  const FILETIME time{static_cast<DWORD>(since1601), static_cast<DWORD>(since1601 >> 32)};
  HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
  EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &time));
  CloseHandle(file);
}

TEST(WindowsReadMetadata, TellsWhatAPathLeadsToWithWindowsOwnMarks) {
  using Status = FileMetadata::Status;
  TempFolder folder;
  const fs::path& base = folder.path();
  Write(base / "file.txt", "abc");
  Write(base / ".dotted", "d");
  Write(base / "marked-hidden.txt", "hh");
  Write(base / "marked-system.txt", "sss");
  fs::create_directory(base / "folder");
  Mark(base / "marked-hidden.txt", FILE_ATTRIBUTE_HIDDEN);
  Mark(base / "marked-system.txt", FILE_ATTRIBUTE_SYSTEM);
  // Before 1970 with a fraction: the whole second below it. After 2038: no 32-bit limit.
  SetModified(base / "file.txt", -1, 9'999'999);
  SetModified(base / "folder", 4'102'444'800, 0);
  const struct {
    const char* path;
    Status status;
    FileKind kind = FileKind::kOther;
    bool hidden = false;
    std::int64_t size = 0;
    std::int64_t modified = 0;
  } cases[] = {
      {"file.txt", Status::kFound, FileKind::kFile, false, 3, -1},
      {"folder", Status::kFound, FileKind::kFolder, false, 0, 4'102'444'800},
      {"folder\\", Status::kFound, FileKind::kFolder, false, 0, 4'102'444'800},
      {"folder/", Status::kFound, FileKind::kFolder, false, 0, 4'102'444'800},
      {".dotted", Status::kFound, FileKind::kFile, true, 1},
      {"marked-hidden.txt", Status::kFound, FileKind::kFile, true, 2},
      {"marked-system.txt", Status::kFound, FileKind::kFile, true, 3},
      {"missing", Status::kNotFound},
      {"missing\\inner", Status::kNotFound},
      {"file.txt\\inner", Status::kNotFound},
      {"bad<name>", Status::kNotFound},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const FileMetadata metadata = ReadMetadata(Utf8(base) + "\\" + c.path);
    EXPECT_EQ(metadata.status, c.status);
    if (c.status == Status::kFound) {
      EXPECT_EQ(metadata.kind, c.kind);
      EXPECT_EQ(metadata.hidden, c.hidden);
      EXPECT_EQ(metadata.size, c.size);
      if (c.modified != 0) {
        EXPECT_EQ(metadata.modified, c.modified);
      }
    }
  }
}

TEST(WindowsReadMetadata, DriveLettersAreTheSystemsDrives) {
  const FileMetadata windows = ReadMetadata("c:\\windows");
  EXPECT_EQ(windows.status, FileMetadata::Status::kFound);
  EXPECT_EQ(windows.kind, FileKind::kFolder);
  EXPECT_EQ(ReadMetadata("C:/windows/").kind, FileKind::kFolder);
  // A letter with no drive behind it names nothing.
  EXPECT_EQ(ReadMetadata("q:\\").status, FileMetadata::Status::kNotFound);
  EXPECT_EQ(ReadMetadata("q:\\a\\b.txt").status, FileMetadata::Status::kNotFound);
}

TEST(WindowsReadFolder, ListsEveryNameAsWindowsHoldsItMarkingHiddenAndSystemEntries) {
  TempFolder folder;
  const fs::path& base = folder.path();
  // Names beyond the ANSI code page: Chinese, Polish and the euro sign.
  const std::u8string names[] = {u8"中文.txt",      u8"zażółć ł€.txt", u8"plain.txt",
                                 u8"marked-hidden", u8"marked-system", u8".dotted"};
  for (const std::u8string& name : names) {
    Write(base / name, "x");
  }
  fs::create_directory(base / u8"文件夹");
  Mark(base / u8"marked-hidden", FILE_ATTRIBUTE_HIDDEN);
  Mark(base / u8"marked-system", FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN);

  const FolderContents contents = ReadFolder(Utf8(base));
  EXPECT_EQ(contents.realPath, RealPath(Utf8(base)));
  std::vector<std::string> listed;
  for (const FolderEntry& entry : contents.entries) {
    listed.push_back(entry.name);
    EXPECT_EQ(entry.metadata.status, FileMetadata::Status::kFound) << entry.name;
    const bool hidden = entry.name == "marked-hidden" || entry.name == "marked-system" ||
                        entry.name == ".dotted" || entry.name == "..";
    EXPECT_EQ(entry.metadata.hidden, hidden) << entry.name;
    EXPECT_EQ(entry.metadata.kind,
              entry.name == "文件夹" || entry.name == ".." ? FileKind::kFolder : FileKind::kFile)
        << entry.name;
  }
  std::sort(listed.begin(), listed.end());
  std::vector<std::string> expected = {"..", "文件夹"};
  for (const std::u8string& name : names) {
    expected.emplace_back(name.begin(), name.end());
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(listed, expected);

  const FolderContents missing = ReadFolder(Utf8(base / "missing"));
  EXPECT_TRUE(missing.realPath.empty());
  EXPECT_TRUE(missing.entries.empty());
  const FolderContents file = ReadFolder(Utf8(base / "plain.txt"));
  EXPECT_TRUE(file.realPath.empty());
  EXPECT_TRUE(file.entries.empty());
}

TEST(WindowsRealPath, IsAPlainDrivePathWithBackslashes) {
  TempFolder folder;
  Write(folder.path() / u8"中文.txt", "x");
  const std::string real = RealPath(Utf8(folder.path()) + "/./" + "中文.txt");
  ASSERT_GE(real.size(), 3U);
  EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(real[0]))) << real;
  EXPECT_EQ(real.substr(1, 2), ":\\") << real;
  EXPECT_EQ(real.find('/'), std::string::npos) << real;
  EXPECT_TRUE(real.ends_with("\\中文.txt")) << real;
  EXPECT_EQ(RealPath(Utf8(folder.path() / "missing")), "");
}

TEST(WindowsHasHiddenNameBelow, SeparatesNamesWithBothSlashes) {
  const struct {
    const char* path;
    const char* base;
    bool hidden;
  } cases[] = {
      {"C:\\site\\a\\b.txt", "C:\\site", false},
      {"C:\\site\\.git\\config", "C:\\site", true},
      {"C:\\site/.git/config", "C:\\site\\", true},
      {"C:\\Users\\u\\.app\\ui\\index.html", "C:\\Users\\u\\.app", false},
      {"C:\\Users\\u\\.ssh\\id_rsa", "C:\\", true},
      {"C:\\Windows\\notepad.exe", "C:\\", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(HasHiddenNameBelow(c.path, c.base), c.hidden);
  }
}

TEST(WindowsFilePresence, RemovesOnlyARegularFile) {
  TempFolder folder;
  const fs::path file = folder.path() / u8"部分.part";
  Write(file, "x");
  fs::create_directory(folder.path() / "folder");
  EXPECT_TRUE(SomethingIsAt(Utf8(file)));
  EXPECT_TRUE(SomethingIsAt(Utf8(folder.path() / "folder")));
  EXPECT_FALSE(SomethingIsAt(Utf8(folder.path() / "missing")));
  RemoveRegularFile(Utf8(folder.path() / "folder"));
  EXPECT_TRUE(fs::exists(folder.path() / "folder"));
  RemoveRegularFile(Utf8(file));
  EXPECT_FALSE(fs::exists(file));
}

}  // namespace
}  // namespace velatrix
