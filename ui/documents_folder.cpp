#include "ui/documents_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace velatrix {

QString DocumentsFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // Qt names the usual folder whether or not it is there; the program makes no folder unasked.
  return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

}  // namespace velatrix
