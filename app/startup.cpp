#include "app/startup.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>
#include <iostream>

#include "app/startup_failures.h"
#include "core/debugging_action.h"
#include "platform/app_paths.h"
#include "platform/cache_folder.h"
#include "platform/code_page.h"
#include "platform/display_probe.h"
#include "platform/termination_signals.h"

namespace velatrix {

std::vector<std::u16string> ProgramArguments(int argc, char* argv[]) {
  std::vector<std::u16string> arguments;
  for (int i = 1; i < argc; ++i) {
    arguments.push_back(FromNarrow(argv[i]));
  }
  return arguments;
}

std::optional<LaunchArgument> ReadLaunch(const std::vector<std::u16string>& arguments) {
  std::optional<LaunchArgument> launch = ReadLaunchArgument(arguments);
  if (launch && launch->error) {
    std::cerr << "velatrix: the launch argument's object cannot be read: " << launch->error->reason
              << " at character " << launch->error->position + 1 << " after \"appexe\"\n";
  }
  if (launch && IsEngineDebuggingAction(launch->url)) {
    std::cerr << "velatrix: the launch argument's address is one of the engine's debugging actions"
                 " (chrome://gpucrash, chrome://kill and the like), which crash or hang the"
                 " program: nothing is loaded\n";
  }
  return launch;
}

bool DisplayAnswers(bool headlessAllowed) {
  const std::optional<std::string> problem = DisplayProblem(kDisplayAnswersWithin, headlessAllowed);
  if (problem) {
    std::cerr << "velatrix: " << *problem << '\n';
  }
  return !problem;
}

std::string StorageFolder(const DriveMap& drives) {
  CacheFolder cache = EnsureCacheFolder(ApplicationDataFolder(), ExecutableFileName(), drives);
  if (!cache.passedOver.empty()) {
    std::cerr << "velatrix: " << cache.passedOver << ", so the pages' storage goes to "
              << (cache.path.empty() ? std::string("memory only") : cache.path) << '\n';
  }
  return std::move(cache.path);
}

void CloseWindowsOnSignal(SystemHandle caughtSignals, QObject* parent) {
  if (caughtSignals == kNoSystemHandle) {
    return;
  }
  auto* notifier = new QSocketNotifier(caughtSignals, QSocketNotifier::Read, parent);
  QObject::connect(notifier, &QSocketNotifier::activated, [caughtSignals] {
    TakeCaughtSignal(caughtSignals);
    // Each window closes once its page is blank; QApplication::closeAllWindows() would stop at
    // the first one that is not closed yet.
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->isVisible()) {
        window->close();
      }
    }
  });
}

std::unique_ptr<Engine> StartEngine(const std::string& storage,
                                    const Configuration& configuration) {
  EngineSettings settings{.cachePath = storage, .javascriptJit = configuration.javascriptJit};
  if (configuration.remoteDebugging) {
    settings.remoteDebuggingPort = kRemoteDebuggingPort;
  }
  if (const std::optional<std::string> problem = EngineProblem()) {
    FailStartup(*problem);
    return nullptr;
  }
  return std::make_unique<Engine>(settings);
}

}  // namespace velatrix
