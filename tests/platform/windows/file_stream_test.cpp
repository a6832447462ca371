#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/byte_stream.h"
#include "platform/environment.h"
#include "platform/file_stream_fixture.h"
#include "platform/windows/wide_path.h"

namespace velatrix {
namespace {

// A second opener of the file, as another program would open it.
class Opener {
 public:
  Opener(const std::filesystem::path& path, DWORD access, DWORD sharing)
      : handle_(CreateFileW(path.c_str(), access, sharing, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~Opener() {
    if (handle_ != INVALID_HANDLE_VALUE) {
      CloseHandle(handle_);
    }
  }
  Opener(const Opener&) = delete;
  Opener& operator=(const Opener&) = delete;

  [[nodiscard]] bool Opened() const { return handle_ != INVALID_HANDLE_VALUE; }
  bool Append(const std::string& bytes) const {
    DWORD written = 0;
    return SetFilePointer(handle_, 0, nullptr, FILE_END) != INVALID_SET_FILE_POINTER &&
           WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
  }
  [[nodiscard]] std::string ReadFromStart() const {
    std::string bytes(64, '\0');
    DWORD got = 0;
    OVERLAPPED start{};
    if (!ReadFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &got, &start)) {
      return {};
    }
    bytes.resize(got);
    return bytes;
  }

 private:
  HANDLE handle_;
};

constexpr DWORD kShareReadWrite = FILE_SHARE_READ | FILE_SHARE_WRITE;

TEST_F(FileStreamTest, ServesAFileThatAnotherOpenerKeepsWriting) {
  Write("0123456789");
  const Opener writer(file_, GENERIC_WRITE, kShareReadWrite);
  ASSERT_TRUE(writer.Opened());
  ASSERT_TRUE(writer.Append("ab"));
  const auto stream = FileStream::Open(file_.string());
  ASSERT_TRUE(stream);
  EXPECT_TRUE(writer.Append("cd"));
  EXPECT_EQ(stream->Size(), 12);
  EXPECT_EQ(ReadAll(*stream), "0123456789ab");
}

TEST_F(FileStreamTest, WhileOpenOthersMayReadAndWriteButNotDeleteOrMove) {
  Write("0123456789");
  auto stream = FileStream::Open(file_.string());
  ASSERT_TRUE(stream);
  {
    const Opener reader(file_, GENERIC_READ, kShareReadWrite);
    ASSERT_TRUE(reader.Opened());
    EXPECT_EQ(reader.ReadFromStart(), "0123456789");
    const Opener writer(file_, GENERIC_WRITE, kShareReadWrite);
    ASSERT_TRUE(writer.Opened());
    EXPECT_TRUE(writer.Append("!"));
  }
  EXPECT_FALSE(DeleteFileW(file_.c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  const std::filesystem::path moved = folder_.path() / "moved.txt";
  EXPECT_FALSE(MoveFileW(file_.c_str(), moved.c_str()));
  // An opener that asks to be the only writer is refused too: the stream shares writing, but
  // whoever opens must share reading with it.
  EXPECT_FALSE(Opener(file_, GENERIC_WRITE, 0).Opened());
  EXPECT_EQ(ReadAll(*stream), "0123456789");
  stream.reset();
  EXPECT_TRUE(MoveFileW(file_.c_str(), moved.c_str()));
  EXPECT_TRUE(DeleteFileW(moved.c_str()));
}

// The other process: this test executable started again, running the disabled test below alone.
// It holds the file open for writing, as a program writing a log does, until told to let go.
constexpr const char* kHeldFile = "VELATRIX_TEST_HELD_FILE";
constexpr const char* kParent = "VELATRIX_TEST_PARENT";

std::wstring EventName(const wchar_t* what, const std::wstring& parent) {
  return L"velatrix-test-" + std::wstring(what) + L"-" + parent;
}

TEST(HeldByAnotherProcess, DISABLED_HoldsTheFileUntilLetGo) {
  const std::optional<std::string> file = EnvironmentVariable(kHeldFile);
  const std::optional<std::string> parentVariable = EnvironmentVariable(kParent);
  ASSERT_TRUE(file && parentVariable);
  const std::wstring parent = WidePath(*parentVariable);
  const Opener writer(WidePath(*file), GENERIC_WRITE, kShareReadWrite);
  ASSERT_TRUE(writer.Opened());
  ASSERT_TRUE(writer.Append("ab"));
  HANDLE held = OpenEventW(EVENT_MODIFY_STATE, FALSE, EventName(L"held", parent).c_str());
  HANDLE letGo = OpenEventW(SYNCHRONIZE, FALSE, EventName(L"let-go", parent).c_str());
  ASSERT_TRUE(held != nullptr && letGo != nullptr);
  SetEvent(held);
  EXPECT_EQ(WaitForSingleObject(letGo, 60'000), WAIT_OBJECT_0);
  EXPECT_TRUE(writer.Append("cd"));
  CloseHandle(held);
  CloseHandle(letGo);
}

TEST_F(FileStreamTest, ServesAFileAnotherProcessHoldsOpenForWriting) {
  Write("0123456789");
  const std::wstring self = std::to_wstring(GetCurrentProcessId());
  HANDLE held = CreateEventW(nullptr, TRUE, FALSE, EventName(L"held", self).c_str());
  HANDLE letGo = CreateEventW(nullptr, TRUE, FALSE, EventName(L"let-go", self).c_str());
  ASSERT_TRUE(held != nullptr && letGo != nullptr);
  SetEnvironmentVariableW(WidePath(kHeldFile).c_str(), file_.c_str());
  SetEnvironmentVariableW(WidePath(kParent).c_str(), self.c_str());
  std::wstring executable(MAX_PATH, L'\0');
  executable.resize(GetModuleFileNameW(nullptr, executable.data(), MAX_PATH));
  std::wstring command = L"\"" + executable +
                         L"\" --gtest_also_run_disabled_tests"
                         L" --gtest_filter=HeldByAnotherProcess.DISABLED_HoldsTheFileUntilLetGo";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child{};
  ASSERT_TRUE(CreateProcessW(executable.c_str(), command.data(), nullptr, nullptr, FALSE, 0,
                             nullptr, nullptr, &startup, &child));
  const DWORD waited = WaitForSingleObject(held, 60'000);
  EXPECT_EQ(waited, WAIT_OBJECT_0) << "the other process never held the file";
  {
    const auto stream = waited == WAIT_OBJECT_0 ? FileStream::Open(file_.string()) : nullptr;
    EXPECT_TRUE(stream) << "a file another process writes is not served";
    EXPECT_EQ(stream ? ReadAll(*stream) : "", "0123456789ab");
    // The other process goes on writing while the file is served.
    SetEvent(letGo);
    EXPECT_EQ(WaitForSingleObject(child.hProcess, 60'000), WAIT_OBJECT_0);
  }
  DWORD exitCode = 1;
  GetExitCodeProcess(child.hProcess, &exitCode);
  EXPECT_EQ(exitCode, 0U) << "the other process could not write while the file was served";
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);
  CloseHandle(held);
  CloseHandle(letGo);
  std::ifstream file(file_, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "0123456789abcd");
}

TEST_F(FileStreamTest, RefusesFoldersAndDevices) {
  EXPECT_EQ(FileStream::Open(folder_.path().string()), nullptr);
  EXPECT_EQ(FileStream::Open("NUL"), nullptr);
  EXPECT_EQ(FileStream::Open((folder_.path() / "nul").string()), nullptr);
  EXPECT_EQ(FileStream::Open((folder_.path() / "missing").string()), nullptr);
}

TEST_F(FileStreamTest, KnowsWhereTheFileReallyIsWithoutTheLongPathPrefix) {
  Write("0123456789");
  const auto stream = FileStream::Open((folder_.path() / "." / "digits.txt").string());
  ASSERT_TRUE(stream);
  EXPECT_FALSE(stream->RealPath().starts_with("\\\\?\\")) << stream->RealPath();
  EXPECT_TRUE(stream->RealPath().ends_with("\\digits.txt")) << stream->RealPath();
  EXPECT_EQ(stream->RealPath().find('/'), std::string::npos) << stream->RealPath();
}

}  // namespace
}  // namespace velatrix
