#include "core/launch_message.h"

namespace velatrix {
namespace {

constexpr std::string_view kMagic = "VLX1";
constexpr std::size_t kHeaderSize = 8;

void AppendLittleEndian(std::string& bytes, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) {
    bytes.push_back(static_cast<char>((value >> shift) & 0xFFU));
  }
}

std::uint32_t ReadLittleEndian(std::string_view bytes) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
  }
  return value;
}

}  // namespace

std::string EncodeLaunchMessage(const std::vector<std::u16string>& arguments) {
  std::string payload;
  for (const std::u16string& argument : arguments) {
    for (const char16_t unit : argument) {
      payload.push_back(static_cast<char>(unit & 0xFFU));
      payload.push_back(static_cast<char>(unit >> 8));
    }
    payload.append(2, '\0');
  }
  std::string message(kMagic);
  AppendLittleEndian(message, static_cast<std::uint32_t>(payload.size()));
  return message + payload;
}

Parsed<LaunchMessageReader::Progress> LaunchMessageReader::Add(std::string_view bytes) {
  const std::size_t start = received_;
  received_ += bytes.size();
  // Nothing may follow the message, in a later read either.
  if (state_ == Progress::kComplete && !bytes.empty()) {
    state_ = ParseError{"bytes after the message", start};
  }
  if (!state_ || *state_ != Progress::kIncomplete) {
    return state_;
  }
  buffer_.append(bytes);
  if (!kMagic.starts_with(std::string_view(buffer_).substr(0, kMagic.size()))) {
    state_ = ParseError{"not a launch message", 0};
    return state_;
  }
  if (buffer_.size() < kHeaderSize) {
    return state_;
  }
  const std::uint32_t length = ReadLittleEndian(std::string_view(buffer_).substr(kMagic.size()));
  if (length > kLargestMessage || length % 2 != 0) {
    state_ = ParseError{"not a length of UTF-16 arguments that a launcher sends", kMagic.size()};
  } else if (buffer_.size() > kHeaderSize + length) {
    state_ = ParseError{"bytes after the message", kHeaderSize + length};
  } else if (buffer_.size() == kHeaderSize + length) {
    state_ = Finish();
  }
  return state_;
}

Parsed<LaunchMessageReader::Progress> LaunchMessageReader::Finish() {
  std::u16string argument;
  for (std::size_t at = kHeaderSize; at < buffer_.size(); at += 2) {
    const auto unit = static_cast<char16_t>(static_cast<unsigned char>(buffer_[at]) |
                                            (static_cast<unsigned char>(buffer_[at + 1]) << 8));
    if (unit == u'\0') {
      arguments_.push_back(std::move(argument));
      argument.clear();
    } else {
      argument.push_back(unit);
    }
  }
  const std::size_t end = buffer_.size();
  buffer_.clear();
  buffer_.shrink_to_fit();
  // Every argument is ended; a payload that stops inside one is not a message.
  if (!argument.empty()) {
    return ParseError{"the last argument is not ended", end};
  }
  return Progress::kComplete;
}

std::string EncodeExitCode(std::int32_t code) {
  std::string bytes;
  AppendLittleEndian(bytes, static_cast<std::uint32_t>(code));
  return bytes;
}

Parsed<std::int32_t> DecodeExitCode(std::string_view bytes) {
  if (bytes.size() != 4) {
    return ParseError{"an exit code takes four bytes", bytes.size()};
  }
  return static_cast<std::int32_t>(ReadLittleEndian(bytes));
}

}  // namespace velatrix
