#include "app/local_fetch.h"

#include <QFile>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QtGlobal>

#include "scheme/worker_script.h"

namespace velatrix {

#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
// The engine serves fetch() of the scheme itself, with the same-origin rule of XMLHttpRequest.
QWebEngineUrlScheme::Flags LocalFetchFlags() {
  return QWebEngineUrlScheme::FetchApiAllowed;
}

std::string LocalFetchScript() {
  return {};
}
#else
// The engine refuses custom schemes in fetch(): a script sends them through XMLHttpRequest.
QWebEngineUrlScheme::Flags LocalFetchFlags() {
  return {};
}

std::string LocalFetchScript() {
  QFile source(QStringLiteral(":/engine/local_fetch.js"));
  if (!source.open(QIODevice::ReadOnly)) {
    return {};
  }
  // The limit goes in as a number, out of any page's reach.
  QByteArray script = source.readAll();
  script.replace("LARGEST_SCRIPT", QByteArray::number(kLargestWorkerScript));
  return script.toStdString();
}
#endif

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
