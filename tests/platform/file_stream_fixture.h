#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/byte_stream.h"
#include "support/temp_folder.h"

namespace velatrix {

// A file in a folder of the test's own, and a stream read to its end.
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
  std::filesystem::path file_ = folder_.path() / "digits.txt";
};

}  // namespace velatrix
