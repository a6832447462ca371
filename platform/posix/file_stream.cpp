/*
 * Opens regular files and reads them at positions the caller gives. The stream owns the
 * descriptor, kept in `file_`, until its destructor closes it.
 */
#include "platform/byte_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/descriptor_path.h"

namespace velatrix {

std::unique_ptr<FileStream> FileStream::Open(const std::string& path) {
  // Without O_NONBLOCK, opening a pipe would wait for a writer that may never come.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) {
    return nullptr;
  }
  struct stat info {};
  // The check is made on the open descriptor, so it holds for the very file that will be read,
  // whatever happens to the path.
  if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(descriptor);
    return nullptr;
  }
  return std::unique_ptr<FileStream>(
      new FileStream(descriptor, info.st_size, DescriptorPath(descriptor)));
}

FileStream::~FileStream() {
  ::close(static_cast<int>(file_));
}

std::size_t FileStream::ReadAt(std::int64_t position, void* out, std::size_t count) const {
  for (;;) {
    // pread leaves the descriptor's own offset alone, so reads at different positions do not
    // disturb each other.
    const ssize_t got = ::pread(static_cast<int>(file_), out, count, position);
    if (got >= 0) {
      return static_cast<std::size_t>(got);
    }
    // Only an interrupted read is tried again; other errors look like the end of the file.
    if (errno != EINTR) {
      return 0;
    }
  }
}

}  // namespace velatrix
