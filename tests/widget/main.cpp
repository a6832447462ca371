#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QTemporaryDir>

#include "app/engine.h"
#include "app/engine_settings.h"

// The widget tests share one application and one engine, as the program does.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) {
    return RUN_ALL_TESTS();
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  // The engine's sandbox cannot run as root, which is how CI runs the tests.
  if (geteuid() == 0) {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  }
  QTemporaryDir data;
  qputenv("XDG_DATA_HOME", data.path().toUtf8());
  int toolkitArgc = 1;
  QApplication application(toolkitArgc, argv);
  velatrix::CurrentEngineSettings().singleProcess = false;
  velatrix::LoadEngineDefault();
  const int result = RUN_ALL_TESTS();
  velatrix::ShutdownEngine();
  return result;
}
