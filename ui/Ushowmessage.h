#pragma once

#include <string>

#include "ui/Ufrmbase.h"

class QEventLoop;
class QFrame;
class QPushButton;

namespace velatrix {

class MnemonicLabel;

// The program's own message box in the skin of the base window: a title, a text and one or two
// buttons. It frees itself when it closes.
class Tfrmshowmessage : public Tfrmbase {
 public:
  static constexpr int kOk = 1;
  static constexpr int kCancel = 2;

  Tfrmshowmessage();

  // Shows the box, on top of every window, and waits until it closes; the box is gone
  // afterwards. kOk or kCancel. It blocks no other window, so that the program can always be
  // closed: the caller keeps what must wait from input meanwhile.
  int ShowModal();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend int ShowMessageBox(const std::u16string& title, const std::u16string& text, int buttons,
                            const std::u16string& okCaption, const std::u16string& cancelCaption);

  void FormCreate();
  void FormClose();
  void rzpnlmainMouseDown(Qt::MouseButton button, QPoint position, QPoint globalPosition);
  void btnokClick();
  void btncancelClick();

  QLabel* Image1;
  QLabel* img2;
  MnemonicLabel* lbltitle;
  QFrame* shp1;
  MnemonicLabel* lblcontext;
  QPushButton* btnok;
  QPushButton* btncancel;

  int modalResult_ = 0;
  // Where the result goes, and the loop to end, while ShowModal waits.
  int* result_ = nullptr;
  QEventLoop* loop_ = nullptr;
};

// Shows the message box: buttons 1 shows OK alone, centred; any other value OK and Cancel.
// Returns 1 when the box was closed with OK, else 0.
int ShowMessageBox(const std::u16string& title, const std::u16string& text, int buttons,
                   const std::u16string& okCaption, const std::u16string& cancelCaption);

// Closes every message box that is up, each answering Cancel.
void CloseMessageBoxes();

}  // namespace velatrix
