#include "app/local_fetch.h"

#include <QFile>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QtGlobal>

namespace velatrix {

void InstallLocalFetch([[maybe_unused]] QWebEngineProfile* profile) {
#if QT_VERSION < QT_VERSION_CHECK(6, 6, 0)
  QFile source(QStringLiteral(":/engine/local_fetch.js"));
  if (!source.open(QIODevice::ReadOnly)) {
    return;
  }
  QWebEngineScript script;
  script.setName(QStringLiteral("local1 fetch"));
  script.setSourceCode(QString::fromUtf8(source.readAll()));
  // Before any script of the page runs, in every frame, in the page's own world.
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setRunsOnSubFrames(true);
  profile->scripts()->insert(script);
#endif
}

}  // namespace velatrix
