/*
 * Reads bytes from memory or from a regular file, each stream keeping a position that Read
 * advances and Seek sets. A read may give fewer bytes than asked for, and gives 0 at the end.
 * FileStream owns its descriptor from Open until its destructor.
 */
#include "platform/byte_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/file_system.h"

namespace velatrix {

std::size_t MemoryStream::Read(void* out, std::size_t count) {
  // Seek refuses positions past the end, so the subtraction does not wrap; at the end it gives 0.
  const std::size_t copied = std::min(count, bytes_.size() - position_);
  std::memcpy(out, bytes_.data() + position_, copied);
  position_ += copied;
  return copied;
}

bool MemoryStream::Seek(std::int64_t position) {
  if (position < 0 || position > Size()) {
    return false;
  }
  position_ = static_cast<std::size_t>(position);
  return true;
}

std::unique_ptr<FileStream> FileStream::Open(const std::string& path) {
  // Without O_NONBLOCK, opening a pipe would wait for a writer that may never come.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) {
    return nullptr;
  }
  struct stat info {};
  // The size and the positioned reads below make sense for regular files only, so pipes, devices
  // and folders are turned away.
  if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(descriptor);
    return nullptr;
  }
  return std::unique_ptr<FileStream>(
      new FileStream(descriptor, info.st_size, DescriptorPath(descriptor)));
}

FileStream::~FileStream() {
  ::close(descriptor_);
}

std::size_t FileStream::Read(void* out, std::size_t count) {
  // The size is the one found at opening, so bytes appended later are not read.
  count = std::min(count, static_cast<std::size_t>(size_ - position_));
  if (count == 0) {
    return 0;
  }
  for (;;) {
    const ssize_t got = ::pread(descriptor_, out, count, position_);
    if (got >= 0) {
      position_ += got;
      return static_cast<std::size_t>(got);
    }
    // A signal that interrupts the read starts it again; another error gives 0, just as the end
    // does.
    if (errno != EINTR) {
      return 0;
    }
  }
}

bool FileStream::Seek(std::int64_t position) {
  if (position < 0 || position > size_) {
    return false;
  }
  position_ = position;
  return true;
}

}  // namespace velatrix
