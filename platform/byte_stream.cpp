#include "platform/byte_stream.h"

#include <algorithm>
#include <cstring>

namespace velatrix {

std::size_t MemoryStream::Read(void* out, std::size_t count) {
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

std::size_t FileStream::Read(void* out, std::size_t count) {
  count = std::min(count, static_cast<std::size_t>(size_ - position_));
  if (count == 0) {
    return 0;
  }
  const std::size_t got = ReadAt(position_, out, count);
  position_ += static_cast<std::int64_t>(got);
  return got;
}

bool FileStream::Seek(std::int64_t position) {
  if (position < 0 || position > size_) {
    return false;
  }
  position_ = position;
  return true;
}

}  // namespace velatrix
