#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace velatrix {

// A response body: a size known up front, a read position that can be moved.
class ByteStream {
 public:
  ByteStream() = default;
  ByteStream(const ByteStream&) = delete;
  ByteStream& operator=(const ByteStream&) = delete;
  virtual ~ByteStream() = default;

  [[nodiscard]] virtual std::int64_t Size() const = 0;
  // Copies up to `count` bytes from the read position; 0 at the end.
  virtual std::size_t Read(void* out, std::size_t count) = 0;
  virtual bool Seek(std::int64_t position) = 0;
};

class MemoryStream final : public ByteStream {
 public:
  explicit MemoryStream(std::string bytes) : bytes_(std::move(bytes)) {}

  [[nodiscard]] std::int64_t Size() const override {
    return static_cast<std::int64_t>(bytes_.size());
  }
  std::size_t Read(void* out, std::size_t count) override;
  bool Seek(std::int64_t position) override;

 private:
  std::string bytes_;
  std::size_t position_ = 0;
};

// A regular file opened for reading. On Windows others may still read and write it, but not
// delete or move it, while it is open; Linux cannot keep them from that, but the open file keeps
// its data until it is closed. Its size is taken when it is opened: a file that grows later gives
// no more than that, one that shrinks ends early. Reads name their position, so that one stream
// never disturbs another of the same file.
class FileStream final : public ByteStream {
 public:
  // Nothing when the path does not lead to a regular file that can be opened. Whatever else
  // stands there (a pipe, a device, a socket) is refused without waiting for it.
  static std::unique_ptr<FileStream> Open(const std::string& path);
  ~FileStream() override;

  [[nodiscard]] std::int64_t Size() const override { return size_; }
  std::size_t Read(void* out, std::size_t count) override;
  bool Seek(std::int64_t position) override;

  // Where the opened file really is, links resolved; empty when unknown.
  [[nodiscard]] const std::string& RealPath() const { return realPath_; }

 private:
  // `file` is the system's own: a descriptor on POSIX, a HANDLE on Windows.
  FileStream(std::intptr_t file, std::int64_t size, std::string realPath)
      : file_(file), size_(size), realPath_(std::move(realPath)) {}

  // Up to `count` bytes at `position`, as the system reads them; 0 on failure.
  std::size_t ReadAt(std::int64_t position, void* out, std::size_t count) const;

  std::intptr_t file_;
  std::int64_t size_;
  std::string realPath_;
  std::int64_t position_ = 0;
};

}  // namespace velatrix
