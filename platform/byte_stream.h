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

// A file opened for reading. Linux cannot keep others from deleting or moving it meanwhile, but
// the open file keeps its data until it is closed.
class FileStream final : public ByteStream {
 public:
  // Nothing when the file cannot be opened.
  static std::unique_ptr<FileStream> Open(const std::string& path);
  ~FileStream() override;

  [[nodiscard]] std::int64_t Size() const override { return size_; }
  std::size_t Read(void* out, std::size_t count) override;
  bool Seek(std::int64_t position) override;

 private:
  FileStream(int descriptor, std::int64_t size) : descriptor_(descriptor), size_(size) {}

  int descriptor_;
  std::int64_t size_;
  std::int64_t position_ = 0;
};

}  // namespace velatrix
