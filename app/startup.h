#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/engine.h"
#include "core/launch_argument.h"
#include "platform/configuration.h"
#include "platform/drive_map.h"
#include "platform/system_handle.h"

class QObject;

namespace velatrix {

// How long a display may take to answer before start-up goes on without it.
inline constexpr std::chrono::seconds kDisplayAnswersWithin{10};

// The program's arguments after its path.
std::vector<std::u16string> ProgramArguments(int argc, char* argv[]);

// The launcher's argument; an object that cannot be read is told on standard error, and only
// the title applies.
std::optional<LaunchArgument> ReadLaunch(const std::vector<std::u16string>& arguments);

// Whether a display answers, as the toolkit needs one: Qt would abort with its own words
// without one, or wait for ever on one that never answers. What is wrong is told on standard
// error.
bool DisplayAnswers(bool headlessAllowed);

// The engine's storage folder, made where it is missing; a place passed over is told on standard
// error. Empty when the storage lives in memory only.
std::string StorageFolder(const DriveMap& drives);

// From now on an ending signal that reaches `caughtSignals` closes the windows in order, as the
// window manager's close would: the engine keeps what the pages stored.
void CloseWindowsOnSignal(SystemHandle caughtSignals, QObject* parent);

// Starts the engine on `storage`; a failure is told in the start-up failure box, and nothing is
// returned.
std::unique_ptr<Engine> StartEngine(const std::string& storage, const Configuration& configuration);

}  // namespace velatrix
