#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/parse_result.h"

namespace velatrix {

// A copy of the program started while another keeps the same storage hands its arguments to that
// one, which opens the window, and gets back the exit code to end with. These are the bytes they
// exchange: "VLX1", the arguments' length in bytes (4 bytes, little-endian) and the arguments in
// UTF-16LE, each ended by U+0000 (command-line arguments hold no U+0000).
std::string EncodeLaunchMessage(const std::vector<std::u16string>& arguments);

// Reads a launch message as its bytes come in.
class LaunchMessageReader {
 public:
  // More than any launcher passes; a sender that claims more is refused before anything is kept.
  static constexpr std::uint32_t kLargestMessage = 1U << 20;

  enum class Progress { kIncomplete, kComplete };

  // How far the bytes so far go, or why they are no launch message; a reader that failed stays
  // failed, and bytes after a complete message fail it.
  Parsed<Progress> Add(std::string_view bytes);
  // The arguments, once complete (and while nothing follows).
  [[nodiscard]] const std::vector<std::u16string>& Arguments() const { return arguments_; }

 private:
  Parsed<Progress> Finish();

  std::string buffer_;
  std::size_t received_ = 0;  // bytes added, for where an error lies
  Parsed<Progress> state_ = Progress::kIncomplete;
  std::vector<std::u16string> arguments_;
};

// The answer: one byte as the window is opened, so that a copy refused while the other one ends
// can tell that it must start on its own; then, once the window closes, its exit code.
inline constexpr char kWindowOpening = 'W';
// Or, instead, a refusal: the running copy has other settings than the message names.
inline constexpr char kWindowRefused = 'R';
// Or a refusal because the running copy has as many windows of later copies open as it takes.
inline constexpr char kWindowsFull = 'F';
inline constexpr std::size_t kAnswerSize = 5;

// The exit code's four bytes, little-endian, and back.
std::string EncodeExitCode(std::int32_t code);
Parsed<std::int32_t> DecodeExitCode(std::string_view bytes);

}  // namespace velatrix
