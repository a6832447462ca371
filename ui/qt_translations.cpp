#include "ui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace velatrix {

void InstallQtTranslations(QCoreApplication* application) {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  for (const char* catalogue : {"qtbase", "qtwebengine"}) {
    auto* translator = new QTranslator(application);
    // A language Qt has no translation for keeps Qt's English.
    if (translator->load(QLocale::system(), QLatin1String(catalogue), QStringLiteral("_"),
                         folder)) {
      QCoreApplication::installTranslator(translator);
    } else {
      delete translator;
    }
  }
}

}  // namespace velatrix
