#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <iostream>

#include "app/engine.h"
#include "core/engine_settings.h"
#include "support/test_profile.h"

namespace {
QWebEngineProfile* profile = nullptr;
QString configFolder;
}  // namespace

QWebEngineProfile* TestProfile() {
  return profile;
}

QString TestConfigFolder() {
  return configFolder;
}

// The widget tests share one application and one engine, as the program does.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) {
    return RUN_ALL_TESTS();
  }
  // A screen of a common desktop's size: windows are kept within the screen.
  QTemporaryDir data;
  const QString screens = data.filePath(QStringLiteral("screens.json"));
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    QFile config(screens);
    if (!config.open(QIODevice::WriteOnly) ||
        config.write(
            R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1600, "height": 1000,
                     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") < 0) {
      std::cerr << "cannot write the offscreen screens to " << screens.toStdString() << ": "
                << config.errorString().toStdString() << '\n';
      return 1;
    }
    config.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens).toUtf8());
  }
  // The engine's sandbox cannot run as root, which is how CI runs the tests.
  if (geteuid() == 0) {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  }
  qputenv("XDG_DATA_HOME", data.path().toUtf8());
  configFolder = data.filePath(QStringLiteral("config"));
  if (!QDir().mkpath(configFolder)) {
    std::cerr << "cannot make " << configFolder.toStdString() << '\n';
    return 1;
  }
  qputenv("XDG_CONFIG_HOME", configFolder.toUtf8());
  int toolkitArgc = 1;
  QApplication application(toolkitArgc, argv);
  velatrix::EngineSettings settings;
  settings.cachePath = data.filePath(QStringLiteral("cache")).toStdString();
  velatrix::Engine engine(settings);
  profile = engine.Profile();
  return RUN_ALL_TESTS();
}
