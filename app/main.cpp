#include <unistd.h>

#include <QtWebEngineCore/qtwebenginecoreglobal.h>
#include <QApplication>
#include <clocale>
#include <iostream>
#include <memory>

#include "app/engine.h"
#include "app/hand_over.h"
#include "app/later_copies.h"
#include "app/local_scheme.h"
#include "app/program_icon.h"
#include "app/startup.h"
#include "app/startup_failures.h"
#include "core/program_information.h"
#include "platform/app_paths.h"
#include "platform/configuration.h"
#include "platform/standard_streams.h"
#include "platform/system_handle.h"
#include "platform/termination_signals.h"
#include "ui/accessible_windows.h"
#include "ui/browser_window.h"
#include "ui/download_saver.h"
#include "ui/mail_hand_off.h"
#include "ui/qt_translations.h"

int main(int argc, char* argv[]) {
  using namespace velatrix;
  // A launcher may start the program with these closed; the signal pipe or the instance lock
  // would take their numbers, and every line for standard error would go there.
  if (!FillClosedStandardStreams()) {
    return 1;
  }
  ForgetRelativeBaseFolders();
  std::setlocale(LC_ALL, "");
  // The launch argument is ours alone: neither Qt nor Chromium may take it for one of their
  // switches, so the toolkit sees only the program's path.
  const std::vector<std::u16string> arguments = ProgramArguments(argc, argv);
  const ProgramVersions versions{VELATRIX_VERSION, qWebEngineVersion(), qWebEngineChromiumVersion(),
                                 qWebEngineChromiumSecurityPatchVersion()};
  if (const std::optional<std::string> information = ProgramInformation(arguments, versions)) {
    std::cout << *information;
    return 0;
  }
  const Configuration configuration = ReadConfiguration();
  // Chromium refuses to start its sandbox as root, and a page would never appear.
  if (geteuid() == 0 && !configuration.sandboxDisabled) {
    return StopAsRoot(argv[0]);
  }
  const std::optional<LaunchArgument> launch = ReadLaunch(arguments);
  if (!DisplayAnswers(configuration.allowHeadless)) {
    return 1;
  }
  const SystemHandle caughtSignals = CatchTerminationSignals();
  const std::string storage = StorageFolder(configuration.drives);
  const std::u16string handOverKey = HandOverKey(configuration);
  const HandOver handOver = HandOverToRunningCopy(storage, handOverKey, arguments, caughtSignals);
  if (handOver.exitCode) {
    return *handOver.exitCode;
  }

  DeclareLocalScheme();
  InstallAccessibleWindows();
  int toolkitArgc = 1;
  QApplication application(toolkitArgc, argv);
  InstallQtTranslations(&application);
  CloseWindowsOnSignal(caughtSignals, &application);
  // The title of the program's error boxes; Qt adds it to no window title.
  QApplication::setApplicationName(QString::fromStdU16String(kApplicationTitle));
  QApplication::setWindowIcon(ProgramIcon());
  MailHandOff mailHandOff;
  const std::unique_ptr<Engine> engine = StartEngine(storage, configuration);
  if (!engine) {
    return 1;
  }
  RegisterLocalScheme(engine->Profile(), configuration.drives);
  DownloadSaver downloads(engine->Profile());
  BrowserWindow window(launch, engine->Profile(), &downloads);
  window.show();
  const LaterCopies laterCopies(handOver.lock && handOver.lock->Held(), storage, handOverKey,
                                engine->Profile(), &downloads, &window);
  return QApplication::exec();
}
