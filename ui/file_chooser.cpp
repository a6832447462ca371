#include "ui/file_chooser.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QSet>

#include "core/download_name.h"
#include "ui/documents_folder.h"

namespace velatrix {
namespace {

// A page may list any number of types; a dialog needs few.
constexpr qsizetype kMostAccepted = 64;
constexpr qsizetype kMostPatterns = 512;

// What an extension may hold to become a pattern: nothing that a name filter reads as a pattern,
// a separator or the end of the list.
bool IsPlainExtension(const QString& extension) {
  static const QRegularExpression kPlainExtension(QStringLiteral("^\\.[\\w+~-]+(\\.[\\w+~-]+)*$"),
                                                  QRegularExpression::UseUnicodePropertiesOption);
  return extension.size() <= 32 && kPlainExtension.match(extension).hasMatch();
}

QStringList PatternsOf(const QString& accepted, const QMimeDatabase& types) {
  if (accepted.startsWith(QLatin1Char('.'))) {
    return IsPlainExtension(accepted) ? QStringList{QLatin1Char('*') + accepted} : QStringList{};
  }
  if (accepted.endsWith(QLatin1String("/*"))) {
    const QString group = accepted.chopped(1);
    QStringList patterns;
    for (const QMimeType& type : types.allMimeTypes()) {
      if (type.name().startsWith(group)) {
        patterns += type.globPatterns();
      }
    }
    return patterns;
  }
  // The table's own patterns only: an unknown name gives none.
  return types.mimeTypeForName(accepted).globPatterns();
}

// The start of the dialog: the documents folder, with the name the page suggests for a save, made
// safe as a download's.
QString StartPath(QWebEnginePage::FileSelectionMode mode, const QStringList& oldFiles) {
  const QDir documents(DocumentsFolder());
  if (mode != QWebEnginePage::FileSelectSave || oldFiles.isEmpty()) {
    return documents.path();
  }
  return documents.filePath(
      QString::fromStdString(SafeDownloadName(oldFiles.first().toStdString())));
}

}  // namespace

QStringList NameFilters(const QStringList& accepted) {
  const QMimeDatabase types;
  QStringList patterns;
  for (const QString& entry : accepted.mid(0, kMostAccepted)) {
    for (const QString& pattern : PatternsOf(entry.trimmed().toLower(), types)) {
      if (!patterns.contains(pattern) && patterns.size() < kMostPatterns) {
        patterns += pattern;
      }
    }
  }
  const QString all = QFileDialog::tr("All Files (*)");
  return patterns.isEmpty() ? QStringList{all} : QStringList{patterns.join(QLatin1Char(' ')), all};
}

QStringList ChooseFiles(QWidget* parent, QWebEnginePage::FileSelectionMode mode,
                        const QStringList& oldFiles, const QStringList& accepted) {
  const QString start = StartPath(mode, oldFiles);
  const QString filters = NameFilters(accepted).join(QLatin1String(";;"));
  QStringList chosen;
  switch (mode) {
    case QWebEnginePage::FileSelectOpen:
      chosen += QFileDialog::getOpenFileName(parent, QString(), start, filters);
      break;
    case QWebEnginePage::FileSelectOpenMultiple:
      chosen = QFileDialog::getOpenFileNames(parent, QString(), start, filters);
      break;
    case QWebEnginePage::FileSelectUploadFolder:
      chosen += QFileDialog::getExistingDirectory(
          parent, QCoreApplication::translate("QWebEnginePage", "Select folder to upload"), start);
      break;
    case QWebEnginePage::FileSelectSave:
      chosen += QFileDialog::getSaveFileName(parent, QString(), start, filters);
      break;
  }
  chosen.removeAll(QString());
  return chosen;
}

}  // namespace velatrix
