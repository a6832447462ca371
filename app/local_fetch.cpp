#include "app/local_fetch.h"

#include <QtWebEngineCore/qtwebenginecoreversion.h>
#include <QFile>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include "scheme/worker_script.h"

namespace velatrix {
namespace {

#if QTWEBENGINECORE_VERSION >= QT_VERSION_CHECK(6, 6, 0)
constexpr QWebEngineUrlScheme::Flags kFetchApiAllowed = QWebEngineUrlScheme::FetchApiAllowed;
#else
// The flag's value in the engines that know it, for a build against one that does not.
constexpr QWebEngineUrlScheme::Flags kFetchApiAllowed = QFlag(0x100);
#endif

bool EngineServesFetch(const QVersionNumber& engine) {
  return engine >= QVersionNumber(6, 6);
}

}  // namespace

QWebEngineUrlScheme::Flags LocalFetchFlags(const QVersionNumber& engine) {
  // The engine serves fetch() of the scheme with the same-origin rule of XMLHttpRequest.
  return EngineServesFetch(engine) ? kFetchApiAllowed : QWebEngineUrlScheme::Flags();
}

std::string LocalFetchScript(const QVersionNumber& engine) {
  if (EngineServesFetch(engine)) {
    return {};
  }
  // The engine refuses custom schemes in fetch(): the script sends them through XMLHttpRequest,
  // and gives blob workers of local1 pages the same. One scope around both, so that nothing of
  // them is left among the page's globals.
  QByteArray script = "(() => {\n";
  for (const QString& name :
       {QStringLiteral("local_fetch.js"), QStringLiteral("blob_workers.js")}) {
    QFile source(QStringLiteral(":/engine/") + name);
    if (!source.open(QIODevice::ReadOnly)) {
      return {};
    }
    script += source.readAll();
  }
  script += "})();\n";
  // The limit goes in as a number, out of any page's reach.
  script.replace("LARGEST_SCRIPT", QByteArray::number(kLargestWorkerScript));
  return script.toStdString();
}

void InstallLocalFetch(QWebEngineProfile* profile, const std::string& source) {
  if (source.empty()) {
    return;
  }
  QWebEngineScript script;
  script.setName(QStringLiteral("local1 fetch"));
  script.setSourceCode(QString::fromStdString(source));
  // Before any script of the page runs, in every frame, in the page's own world.
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setRunsOnSubFrames(true);
  profile->scripts()->insert(script);
}

}  // namespace velatrix
