#include "app/engine.h"

#include <QtWebEngineCore/qtwebenginecoreglobal.h>
#include <QtWebEngineCore/qtwebenginecoreversion.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QVersionNumber>
#include <QWebEngineProfile>
#include <iostream>
#include <memory>

#include "platform/loopback_port.h"

namespace velatrix {
namespace {

QString HelperProcessPath() {
  QString fromEnvironment = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
  if (!fromEnvironment.isEmpty()) {
    return fromEnvironment;
  }
  return QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + "/QtWebEngineProcess";
}

// Chromium reads its switches and the debugging address from the environment when the first
// profile starts it. An administrator's own switches (such as --ignore-gpu-blocklist) stay, with
// the settings' after them; the debugging address is the settings' alone.
void PassSwitches(const EngineSettings& settings) {
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
          QByteArray::fromStdString(
              ChromiumCommandLine(settings, qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").toStdString())));
  // Qt WebEngine reports its start-up parameters on its own logging category.
  QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
  // Pages reach screen readers as the program's own controls do. Qt WebEngine leaves them out
  // on Linux unless asked, and even then builds their tree only while an assistive technology
  // has switched Qt's accessibility on.
  qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
  const std::string address = RemoteDebuggingAddress(settings);
  if (address.empty()) {
    qunsetenv("QTWEBENGINE_REMOTE_DEBUGGING");
  } else {
    qputenv("QTWEBENGINE_REMOTE_DEBUGGING", QByteArray::fromStdString(address));
  }
}

// The engine's files all go into the cache folder; without one it writes nothing at all.
std::unique_ptr<QWebEngineProfile> CreateProfile(const QString& cacheFolder) {
  if (cacheFolder.isEmpty()) {
    return std::make_unique<QWebEngineProfile>();
  }
  // The profile opens its preferences below the application-data location before its storage
  // path can be set, so that location points into the cache folder while it is made.
  const QString organization = QCoreApplication::organizationName();
  const QString application = QCoreApplication::applicationName();
  QCoreApplication::setOrganizationName(QString());
  QCoreApplication::setApplicationName(
      QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
          .relativeFilePath(cacheFolder));
  auto profile = std::make_unique<QWebEngineProfile>(QStringLiteral("velatrix"));
  QCoreApplication::setApplicationName(application);
  QCoreApplication::setOrganizationName(organization);
  profile->setPersistentStoragePath(cacheFolder);
  profile->setCachePath(cacheFolder);
  return profile;
}

}  // namespace

QVersionNumber RunningEngineVersion() {
  return QVersionNumber::fromString(qWebEngineVersion());
}

bool EngineVersionFits(const QVersionNumber& built, const QVersionNumber& running) {
  return running.majorVersion() == built.majorVersion() &&
         running.minorVersion() >= built.minorVersion();
}

std::optional<std::string> EngineProblem() {
  const QVersionNumber built = QVersionNumber::fromString(QTWEBENGINECORE_VERSION_STR);
  const QVersionNumber running = RunningEngineVersion();
  if (!EngineVersionFits(built, running)) {
    return QStringLiteral(
               "Invalid CEF Library version\nQt WebEngine %1 found, %2.%3 or a "
               "later %2.x expected")
        .arg(running.toString())
        .arg(built.majorVersion())
        .arg(built.minorVersion())
        .toStdString();
  }
  const QFileInfo helper(HelperProcessPath());
  if (!helper.isFile() || !helper.isExecutable()) {
    return "Invalid CEF Library version\nmissing " + helper.filePath().toStdString();
  }
  return std::nullopt;
}

Engine::Engine(const EngineSettings& settings) {
  PassSwitches(settings);
  // The engine says nothing when it cannot listen, and the window comes up all the same.
  if (settings.remoteDebuggingPort != 0 && !LoopbackPortFree(settings.remoteDebuggingPort)) {
    std::cerr << "velatrix: remote debugging cannot listen on 127.0.0.1:"
              << settings.remoteDebuggingPort << ": the port is in use\n";
  }
  profile_ = CreateProfile(QString::fromStdString(settings.cachePath));
  profile_->setHttpUserAgent(QString::fromStdString(settings.userAgent));
  profile_->setHttpAcceptLanguage(QString::fromStdString(settings.locale));
  profile_->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
}

Engine::~Engine() = default;

}  // namespace velatrix
