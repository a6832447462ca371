#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace velatrix {

class MnemonicLabel;
class SkinnedFrame;

enum class MessageBoxButtons { kOk, kOkCancel };

// The program's own message box, in the skin of its windows: a title, a text and OK alone,
// centred, or OK and Cancel. Escape, the window system's close and Cancel reject it.
class SkinnedMessageBox : public QDialog {
  Q_OBJECT

 public:
  static constexpr QSize kSize{351, 207};

  SkinnedMessageBox(QWidget* parent, const QString& title, const QString& text,
                    MessageBoxButtons buttons, const QString& okCaption,
                    const QString& cancelCaption);

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Whether `event` is a key meant for the window the box stands above.
  [[nodiscard]] bool TakesKeyFor(QObject* watched, QEvent* event) const;

  SkinnedFrame* skin_;
  QLabel* decoration_;
  QLabel* icon_;
  MnemonicLabel* title_;
  QFrame* separator_;
  MnemonicLabel* text_;
  QPushButton* okButton_;
  QPushButton* cancelButton_;
};

inline const QString kOkCaption = QStringLiteral("确定");
inline const QString kCancelCaption = QStringLiteral("取消");

// Shows a message box above `parent` and waits until it is answered; true for OK. The box blocks
// no window, so that the program can always be closed: the caller keeps what must wait from
// input meanwhile.
bool ShowMessageBox(QWidget* parent, const QString& title, const QString& text,
                    MessageBoxButtons buttons, const QString& okCaption = kOkCaption,
                    const QString& cancelCaption = kCancelCaption);

// Rejects every message box that is up above `parent`.
void CloseMessageBoxes(const QWidget* parent);

}  // namespace velatrix
