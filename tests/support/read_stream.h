#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/byte_stream.h"

namespace velatrix {

// The bytes from a stream's read position to its end, read `chunk` at a time until a read
// past the end gives nothing.
inline std::string ReadToEnd(ByteStream& stream, std::size_t chunk) {
  std::string bytes;
  std::vector<char> buffer(chunk);
  std::size_t read = 0;
  do {
    read = stream.Read(buffer.data(), buffer.size());
    bytes.append(buffer.data(), read);
  } while (read > 0);
  return bytes;
}

}  // namespace velatrix
