#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/configuration.h"
#include "platform/single_instance.h"
#include "platform/system_handle.h"

namespace velatrix {

// What a window may reach in whichever copy shows it: the drives and the debugging switch. A
// running copy takes windows only from copies started with the same.
std::u16string HandOverKey(const Configuration& configuration);

// What came of asking a running copy to show this copy's window.
struct HandOver {
  // Set when this copy is done: the window's exit code from the running copy, or a refusal.
  std::optional<int> exitCode;
  // Otherwise this copy keeps the storage folder and shows the window itself; the lock is held
  // unless the folder can take none, and absent without a folder.
  std::optional<InstanceLock> lock;
};

// The engine's storage opens in one process only: a copy started while another one keeps the
// same storage folder hands its arguments to that one, waits while the window is open there, and
// ends with its exit code. `caughtSignals` ends the wait. Refusals are told on standard error.
HandOver HandOverToRunningCopy(const std::string& folder, const std::u16string& key,
                               const std::vector<std::u16string>& arguments,
                               SystemHandle caughtSignals);

}  // namespace velatrix
