#include "app/hand_over.h"

#include <chrono>
#include <iostream>
#include <thread>

#include "core/launch_message.h"
#include "platform/code_page.h"
#include "platform/termination_signals.h"

namespace velatrix {
namespace {

// How long a running copy may take to say that it opens the window.
constexpr int kTakenWithinMs = 10000;
// The holder may still be starting, or ending and about to give the folder up.
constexpr std::chrono::seconds kHolderSettlesWithin{10};
constexpr std::chrono::milliseconds kRetryAfter{100};

// The exit code a running copy's answer gives this copy, or nothing when it asks to try again
// (no answer: the other copy is ending, and the folder soon free).
std::optional<int> ExitCodeFromAnswer(const std::optional<std::string>& answer,
                                      const std::string& folder) {
  if (!answer || answer->empty()) {
    return std::nullopt;
  }
  switch (answer->front()) {
    case kWindowRefused:
      std::cerr << "velatrix: another copy keeps " << folder
                << " with other settings (VELATRIX_DRIVES, VELATRIX_REMOTE_DEBUGGING, "
                   "VELATRIX_JITLESS); close it first or start this one under another name\n";
      return 1;
    case kWindowsFull:
      std::cerr << "velatrix: the copy that keeps " << folder
                << " has as many windows of other copies open as it takes; close some first\n";
      return 1;
    case kWindowOpening:
      if (const Parsed<std::int32_t> code = DecodeExitCode(std::string_view(*answer).substr(1))) {
        return *code;
      }
      std::cerr << "velatrix: the copy that showed this window ended without an answer\n";
      return 1;
    default: return std::nullopt;
  }
}

}  // namespace

std::u16string HandOverKey(const Configuration& configuration) {
  return u"drives=" +
         (configuration.drives.Setting() ? FromNarrow(*configuration.drives.Setting())
                                         : u"(default)") +
         u"; debugging=" + (configuration.remoteDebugging ? u"on" : u"off") + u"; javascript jit=" +
         (configuration.javascriptJit ? u"on" : u"off");
}

HandOver HandOverToRunningCopy(const std::string& folder, const std::u16string& key,
                               const std::vector<std::u16string>& arguments,
                               SystemHandle caughtSignals) {
  HandOver result;
  // Without a folder the storage lives in memory, each copy its own.
  if (folder.empty()) {
    return result;
  }
  const std::string socketPath = InstanceSocketPath(folder);
  // What the window may reach comes first: the other copy takes the window only if it is the same.
  std::vector<std::u16string> handedOver{key};
  handedOver.insert(handedOver.end(), arguments.begin(), arguments.end());
  const std::string message = EncodeLaunchMessage(handedOver);
  const auto deadline = std::chrono::steady_clock::now() + kHolderSettlesWithin;
  for (;;) {
    result.lock = InstanceLock::TryTake(folder);
    if (result.lock && !result.lock->Obstacle().empty()) {
      std::cerr << "velatrix: " << result.lock->Obstacle()
                << "; another copy may keep this storage folder. Remove it and start again\n";
      result.exitCode = 1;
    } else if (!result.lock) {
      const std::optional<std::string> answer =
          AskRunningInstance(socketPath, message, kAnswerSize, caughtSignals, kTakenWithinMs);
      result.exitCode = ExitCodeFromAnswer(answer, folder);
    }
    // Ended while it waits: its window in the other copy goes with the connection.
    if (TakeCaughtSignal(caughtSignals) != 0) {
      result.exitCode = 0;
    }
    if (result.exitCode || result.lock) {
      return result;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      std::cerr << "velatrix: another copy keeps " << folder << " and does not answer\n";
      result.exitCode = 1;
      return result;
    }
    std::this_thread::sleep_for(kRetryAfter);
  }
}

}  // namespace velatrix
