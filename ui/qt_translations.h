#pragma once

class QCoreApplication;

namespace velatrix {

// Qt's own texts (its dialogs) and the engine's (the page's context menu) in the language of the
// system's locale, from the translations installed with Qt. The program's own texts are Chinese
// whatever the locale.
void InstallQtTranslations(QCoreApplication* application);

}  // namespace velatrix
