#include <unistd.h>

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QTimer>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/engine.h"
#include "app/handed_over_windows.h"
#include "app/launch_listener.h"
#include "app/local_scheme.h"
#include "core/engine_settings.h"
#include "core/launch_argument.h"
#include "core/launch_message.h"
#include "core/program_information.h"
#include "core/startup_failure.h"
#include "platform/app_paths.h"
#include "platform/cache_folder.h"
#include "platform/code_page.h"
#include "platform/display_probe.h"
#include "platform/drive_map.h"
#include "platform/loopback_port.h"
#include "platform/single_instance.h"
#include "platform/termination_signals.h"
#include "ui/browser_window.h"
#include "ui/guarded.h"

namespace {

// Chromium refuses to start its sandbox as root, and a page would never appear.
bool SandboxRefusesRoot() {
  return geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
}

// An error box goes by itself after this long: a launcher that nobody watches gets its answer.
constexpr std::chrono::seconds kErrorBoxLifetime{30};

void ShowErrorBox(const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok);
  QTimer::singleShot(kErrorBoxLifetime, &box, &QMessageBox::reject);
  box.exec();
}

bool HasDisplay() {
  const QString platform = QGuiApplication::platformName();
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

QIcon ProgramIcon() {
  QIcon icon;
  for (const int size : {16, 32, 48, 64, 128}) {
    icon.addFile(QStringLiteral(":/icons/%1x%1/apps/velatrix.png").arg(size), QSize(size, size));
  }
  return icon;
}

// A start-up failure before the window exists ends the program, as the runtime's error box does.
int FailStartup(const velatrix::EngineError& error) {
  const std::string text = velatrix::StartupFailureText(
      "EEngineError", velatrix::ExecutableFileName(),
      reinterpret_cast<const void*>(&velatrix::CheckEngine), error.what());
  std::cerr << text << '\n';
  if (HasDisplay()) {
    ShowErrorBox(QStringLiteral("Application Error"), QString::fromStdString(text));
  }
  return 1;
}

// Stops start-up as root without the switch: the line at once, and for a user who started the
// program from a launcher, a box where a display answers.
int StopAsRoot(char* programPath) {
  constexpr char kMessage[] =
      "the browser engine's sandbox cannot run as root. Run velatrix as a normal user, or set "
      "QTWEBENGINE_DISABLE_SANDBOX=1 to run it without the sandbox.";
  std::cerr << "velatrix: " << kMessage << std::endl;
  if (velatrix::DisplayProblem(std::chrono::seconds(10), false)) {
    return 1;
  }
  int toolkitArgc = 1;
  const QApplication application(toolkitArgc, &programPath);
  QApplication::setWindowIcon(ProgramIcon());
  ShowErrorBox(QString::fromStdU16String(velatrix::kApplicationTitle), QString::fromUtf8(kMessage));
  return 1;
}

// The launcher's argument; an object that cannot be read is reported, and only the title applies.
std::optional<velatrix::LaunchArgument> ReadLaunch(const std::vector<std::u16string>& arguments) {
  std::optional<velatrix::LaunchArgument> launch = velatrix::ReadLaunchArgument(arguments);
  if (launch && launch->error) {
    std::cerr << "velatrix: the launch argument's object cannot be read: " << launch->error->what
              << " at character " << launch->error->position + 1 << " after \"appexe\"\n";
  }
  return launch;
}

// How long a running copy may take to say that it opens the window.
constexpr int kTakenWithinMs = 10000;

// What a window handed over may reach: the drives and the debugging port. A copy started with other
// ones shows no window in the running copy.
std::u16string HandOverSettings() {
  const char* drives = std::getenv("VELATRIX_DRIVES");
  return u"drives=" + (drives != nullptr ? velatrix::FromNarrow(drives) : u"(default)") +
         u"; debugging=" + (velatrix::RemoteDebuggingSwitchedOn() ? u"on" : u"off");
}

// A copy started while another one keeps the same storage folder hands its window over to that one
// and ends with the exit code it gets back, since the engine's storage opens in one process only.
// Nothing when this process keeps the folder; then `lock` holds it, is not held where the folder
// can have no lock, or stays empty without a folder.
std::optional<int> HandOverToRunningCopy(const std::string& folder,
                                         const std::vector<std::u16string>& arguments,
                                         int caughtSignals,
                                         std::optional<velatrix::InstanceLock>& lock) {
  // Without a folder the storage lives in memory, each copy its own.
  if (folder.empty()) {
    return std::nullopt;
  }
  const std::string socketPath = velatrix::InstanceSocketPath(folder);
  // What the window may reach comes first: the other copy takes the window only if it is the same.
  std::vector<std::u16string> handedOver{HandOverSettings()};
  handedOver.insert(handedOver.end(), arguments.begin(), arguments.end());
  const std::string message = velatrix::EncodeLaunchMessage(handedOver);
  // The holder may still be starting, or ending and about to give the folder up.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    if (velatrix::TakeCaughtSignal(caughtSignals) != 0) {
      return 0;
    }
    lock = velatrix::InstanceLock::TryTake(folder);
    if (lock && !lock->Obstacle().empty()) {
      std::cerr << "velatrix: " << lock->Obstacle()
                << "; another copy may keep this storage folder. Remove it and start again\n";
      return 1;
    }
    if (lock) {
      return std::nullopt;
    }
    const std::optional<std::string> answer = velatrix::AskRunningInstance(
        socketPath, message, velatrix::kAnswerSize, caughtSignals, kTakenWithinMs);
    // Ended while it waits: its window in the other copy goes with the connection.
    if (velatrix::TakeCaughtSignal(caughtSignals) != 0) {
      return 0;
    }
    // Not taken: the other copy is ending, and the folder soon free.
    if (answer && answer->starts_with(velatrix::kWindowRefused)) {
      std::cerr << "velatrix: another copy keeps " << folder
                << " with other settings (VELATRIX_DRIVES, VELATRIX_REMOTE_DEBUGGING); close it "
                   "first or start this one under another name\n";
      return 1;
    }
    if (answer && answer->starts_with(velatrix::kWindowsFull)) {
      std::cerr << "velatrix: the copy that keeps " << folder
                << " has as many windows of other copies open as it takes; close some first\n";
      return 1;
    }
    if (answer && answer->starts_with(velatrix::kWindowOpening)) {
      if (const std::optional<std::int32_t> code =
              velatrix::DecodeExitCode(std::string_view(*answer).substr(1))) {
        return *code;
      }
      std::cerr << "velatrix: the copy that showed this window ended without an answer\n";
      return 1;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      std::cerr << "velatrix: another copy keeps " << folder << " and does not answer\n";
      return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  std::setlocale(LC_ALL, "");
  // The launch argument is ours alone: neither Qt nor Chromium may take it for one of their
  // switches, so the toolkit sees only the program's path.
  std::vector<std::u16string> arguments;
  for (int i = 1; i < argc; ++i) {
    arguments.push_back(velatrix::FromNarrow(argv[i]));
  }
  int toolkitArgc = 1;
  if (const std::optional<std::string> information =
          velatrix::ProgramInformation(arguments, VELATRIX_VERSION)) {
    std::cout << *information;
    return 0;
  }

  if (SandboxRefusesRoot()) {
    return StopAsRoot(argv[0]);
  }
  const std::optional<velatrix::LaunchArgument> launch = ReadLaunch(arguments);

  // Without a display Qt would abort with its own words, or wait for ever on one that never
  // answers.
  if (const std::optional<std::string> problem = velatrix::DisplayProblem(
          std::chrono::seconds(10), qEnvironmentVariable("VELATRIX_ALLOW_HEADLESS") == "1")) {
    std::cerr << "velatrix: " << *problem << '\n';
    return 1;
  }

  // From here on an ending signal closes the windows in order.
  const int caughtSignals = velatrix::CatchTerminationSignals();
  const velatrix::CacheFolder cache =
      velatrix::EnsureCacheFolder(velatrix::ApplicationDataFolder(), velatrix::ExecutableFileName(),
                                  velatrix::DriveMap::FromEnvironment());
  if (!cache.passedOver.empty()) {
    std::cerr << "velatrix: " << cache.passedOver << ", so the pages' storage goes to "
              << (cache.path.empty() ? std::string("memory only") : cache.path) << '\n';
  }
  const std::string& cacheFolder = cache.path;
  std::optional<velatrix::InstanceLock> instanceLock;
  if (const std::optional<int> exitCode =
          HandOverToRunningCopy(cacheFolder, arguments, caughtSignals, instanceLock)) {
    return *exitCode;
  }

  // Only a copy that starts the engine listens; one that handed its window over does not.
  velatrix::EngineSettings settings;
  if (velatrix::RemoteDebuggingSwitchedOn()) {
    settings.remoteDebuggingPort = 8000;
    // The engine says nothing when it cannot listen, and the window comes up all the same.
    if (!velatrix::LoopbackPortFree(settings.remoteDebuggingPort)) {
      std::cerr << "velatrix: remote debugging cannot listen on 127.0.0.1:"
                << settings.remoteDebuggingPort << ": the port is in use\n";
    }
  }
  velatrix::DeclareLocalScheme();
  QApplication application(toolkitArgc, argv);
  // Also while a start-up error box waits for the user.
  std::optional<QSocketNotifier> signalNotifier;
  if (caughtSignals >= 0) {
    signalNotifier.emplace(caughtSignals, QSocketNotifier::Read);
    QObject::connect(&*signalNotifier, &QSocketNotifier::activated, [caughtSignals] {
      velatrix::TakeCaughtSignal(caughtSignals);
      // As the window manager's close would: the engine keeps what the pages stored.
      QApplication::closeAllWindows();
    });
  }
  // The title of the program's error boxes; Qt adds it to no window title.
  QApplication::setApplicationName(QString::fromStdU16String(velatrix::kApplicationTitle));
  QApplication::setWindowIcon(ProgramIcon());
  settings.cachePath = cacheFolder;
  std::optional<velatrix::Engine> engine;
  try {
    engine.emplace(settings);
  } catch (const velatrix::EngineError& error) {
    return FailStartup(error);
  }
  velatrix::RegisterLocalScheme(engine->Profile());
  {
    velatrix::BrowserWindow window(launch, engine->Profile());
    window.show();
    velatrix::LaunchListener listener(QString::fromStdU16String(HandOverSettings()));
    velatrix::HandedOverWindows handedOver(engine->Profile(), &window);
    QObject::connect(&listener, &velatrix::LaunchListener::LaunchReceived, &handedOver,
                     &velatrix::HandedOverWindows::Open);
    QObject::connect(&application, &QGuiApplication::lastWindowClosed, &listener,
                     &velatrix::LaunchListener::Close);
    if (instanceLock && instanceLock->Held() &&
        !listener.Listen(QString::fromStdString(velatrix::InstanceSocketPath(cacheFolder)))) {
      std::cerr << "velatrix: later copies cannot reach this one; they will say so\n";
    }
    QApplication::exec();
  }
  return 0;
}
