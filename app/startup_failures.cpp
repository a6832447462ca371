#include "app/startup_failures.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <chrono>
#include <iostream>
#include <string>

#include "app/engine.h"
#include "app/program_icon.h"
#include "app/startup.h"
#include "core/program_information.h"
#include "core/startup_failure.h"
#include "platform/app_paths.h"
#include "platform/display_probe.h"

namespace velatrix {
namespace {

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

}  // namespace

int StopAsRoot(char* programPath) {
  constexpr char kMessage[] =
      "the browser engine's sandbox cannot run as root. Run velatrix as a normal user, or set "
      "QTWEBENGINE_DISABLE_SANDBOX=1 to run it without the sandbox.";
  std::cerr << "velatrix: " << kMessage << std::endl;
  if (DisplayProblem(kDisplayAnswersWithin, false)) {
    return 1;
  }
  int toolkitArgc = 1;
  const QApplication application(toolkitArgc, &programPath);
  QApplication::setWindowIcon(ProgramIcon());
  ShowErrorBox(QString::fromStdU16String(kApplicationTitle), QString::fromUtf8(kMessage));
  return 1;
}

int FailStartup(const std::string& problem) {
  const std::string text = StartupFailureText(
      "EEngineError", ExecutableFileName(), reinterpret_cast<const void*>(&EngineProblem), problem);
  std::cerr << text << '\n';
  if (HasDisplay()) {
    ShowErrorBox(QStringLiteral("Application Error"), QString::fromStdString(text));
  }
  return 1;
}

}  // namespace velatrix
