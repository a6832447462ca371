#pragma once

#include <QStringList>
#include <QWebEnginePage>

class QWidget;

namespace velatrix {

// The file dialog of a file input: it starts in the user's documents folder, and offers first the
// files of the types the input accepts (MIME types, "type/*", ".extension"), then all files.
// `accepted` comes from the page: only plain extensions and known MIME types make a pattern, and
// only so many of them.
QStringList ChooseFiles(QWidget* parent, QWebEnginePage::FileSelectionMode mode,
                        const QStringList& oldFiles, const QStringList& accepted);

// The dialog's name filters for `accepted`: one of the accepted patterns, if any, then all files.
QStringList NameFilters(const QStringList& accepted);

}  // namespace velatrix
