#include "ui/guarded.h"

#include <QMessageBox>
#include <QString>

#include "core/error_text.h"
#include "core/program_information.h"

namespace velatrix {

void ShowErrorBox(QWidget* parent, const char* utf8Message) noexcept {
  try {
    const std::u16string text = WithFullStop(QString::fromUtf8(utf8Message).toStdU16String());
    QMessageBox::critical(parent, QString::fromStdU16String(kApplicationTitle),
                          QString::fromStdU16String(text));
  } catch (...) {  // NOLINT(bugprone-empty-catch): an error box that fails has nowhere to go
  }
}

}  // namespace velatrix
