/*
 * Shows a message box and holds its caller in a nested event loop until the box closes.
 * ShowMessageBox creates and fills the box, then ShowModal runs the loop. The buttons, Escape, the
 * window system and CloseMessageBoxes all end in closeEvent, where FormClose hands the answer to
 * the waiting ShowModal and quits its loop. The box then deletes itself, so nothing may use it
 * after ShowModal returns.
 */
#include "ui/Ushowmessage.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "core/message_box_layout.h"
#include "ui/fonts.h"
#include "ui/guarded.h"
#include "ui/mnemonic_label.h"

namespace velatrix {
namespace {

// A client of 345 × 201 inside a dialog frame of 3 pixels and a caption of 22.
constexpr QSize kDesignWindow{345 + 2 * 3, 201 + 2 * 3 + Tfrmbase::kCaptionHeight};
constexpr std::uint32_t kWhite = 0xFFFFFF;

QPushButton* PushButton(const QString& caption, QRect geometry, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setGeometry(geometry);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

}  // namespace

Tfrmshowmessage::Tfrmshowmessage()
    : Tfrmbase(QStringLiteral("frmshowmessage"), kDesignWindow, BorderStyle::kDialog,
               QStringLiteral(":/art/message_background.png")),
      Image1(new QLabel(rzpnlmain)),
      img2(new QLabel(rzpnlmain)),
      lbltitle(new MnemonicLabel(QStringLiteral("提示"), rzpnlmain)),
      shp1(new QFrame(rzpnlmain)),
      lblcontext(new MnemonicLabel(QStringLiteral("提示"), rzpnlmain,
                                   MnemonicLabel::Sizing::kFixedWrapped)),
      btnok(PushButton(QStringLiteral("确定"), {58, 156, 75, 25}, rzpnlmain)),
      btncancel(PushButton(QStringLiteral("取消"), {203, 156, 75, 25}, rzpnlmain)) {
  // The box has no parent to free it, so closing it does.
  setAttribute(Qt::WA_DeleteOnClose);
  Image1->setObjectName(QStringLiteral("Image1"));
  img2->setObjectName(QStringLiteral("img2"));
  lbltitle->setObjectName(QStringLiteral("lbltitle"));
  shp1->setObjectName(QStringLiteral("shp1"));
  lblcontext->setObjectName(QStringLiteral("lblcontext"));
  btnok->setObjectName(QStringLiteral("btnok"));
  btncancel->setObjectName(QStringLiteral("btncancel"));

  Image1->setGeometry(-3, -1, 41, 25);
  Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Image1->setPixmap(QPixmap(QStringLiteral(":/art/decoration.png")));
  img2->setGeometry(26, 21, 49, 48);
  img2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  img2->setPixmap(QPixmap(QStringLiteral(":/art/icon.png")));
  lbltitle->setFont(SongFont(16, true));
  lbltitle->move(79, 28);
  lbltitle->setText(lbltitle->text());
  // One pixel high, the frame serves as a dividing line, and its fill is the line's colour.
  shp1->setGeometry(26, 69, 285, 1);
  SetColour(shp1, 0xC0C0C0);
  lblcontext->setFont(SongFont(16));
  lblcontext->setGeometry(26, 76, 295, 53);

  rzpnlmain->installEventFilter(this);
  connect(btnok, &QPushButton::clicked, this, [this] { Guarded(this, [this] { btnokClick(); }); });
  connect(btncancel, &QPushButton::clicked, this,
          [this] { Guarded(this, [this] { btncancelClick(); }); });

  Guarded(this, [this] { FormCreate(); });
  // Follows FormCreate, which changes the height that the centring uses.
  CentreOnScreen();
}

void Tfrmshowmessage::FormCreate() {
  // Still framed as a dialog: the base window removes the caption and takes the ring's colour.
  Tfrmbase::FormCreate();
  // The base call has to come before this, since it returns early for kNone and would leave the
  // caption's height in place. The window goes from 351 x 229 to 351 x 207.
  SetBorderStyle(BorderStyle::kNone);
  SetColour(rzpnlmain, kWhite);
  // The call inside the base FormCreate did nothing, as the style was still kDialog; this one
  // rounds the corners and sets the panel to 349 x 205.
  FormResize();
  setWindowFlag(Qt::WindowStaysOnTopHint);
}

// No window modality is set: the program's other windows still get events while the loop runs, so
// a caller must itself disable what should wait, as chrmJsdialog does with the page.
int Tfrmshowmessage::ShowModal() {
  // A local and not a member, because the box may be gone once the loop ends. It starts as Cancel
  // in case the loop ends without FormClose.
  int result = kCancel;
  QEventLoop loop;
  result_ = &result;
  loop_ = &loop;
  show();
  raise();
  activateWindow();
  loop.exec();
  return result;
}

void Tfrmshowmessage::btnokClick() {
  // Set before close(), which runs closeEvent, and so FormClose, before it returns.
  modalResult_ = kOk;
  close();
}

void Tfrmshowmessage::btncancelClick() {
  modalResult_ = kCancel;
  close();
}

void Tfrmshowmessage::FormClose() {
  // Closed any other way, by the keyboard or the window system, the box answers Cancel.
  if (result_ != nullptr) {
    *result_ = modalResult_ == kOk ? kOk : kCancel;
    // Both pointers lead to locals of ShowModal. Clearing them keeps a second close from writing
    // to a stack frame that has ended.
    result_ = nullptr;
  }
  if (loop_ != nullptr) {
    loop_->quit();
    loop_ = nullptr;
  }
}

void Tfrmshowmessage::closeEvent(QCloseEvent* event) {
  Guarded(this, [this] { FormClose(); });
  event->accept();
}

void Tfrmshowmessage::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  // Enter presses the focused button, as in the system's own message boxes.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // With no focused widget the cast gives null, and the key goes on to the base class.
    if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
      button->click();
      return;
    }
  }
  Tfrmbase::keyPressEvent(event);
}

bool Tfrmshowmessage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == rzpnlmain && event->type() == QEvent::MouseButtonPress) {
    const auto* press = static_cast<QMouseEvent*>(event);
    Guarded(this, [&] {
      rzpnlmainMouseDown(press->button(), press->position().toPoint(),
                         press->globalPosition().toPoint());
    });
    // Stops the press here; passed on, it could reach the window's mousePressEvent as well.
    return true;
  }
  return Tfrmbase::eventFilter(watched, event);
}

void Tfrmshowmessage::rzpnlmainMouseDown(Qt::MouseButton button, QPoint position,
                                         QPoint globalPosition) {
  // A press that a label ignores travels up to the panel too, but childAt finds the label at that
  // point and no move starts.
  if (IsFreeAreaPress(rzpnlmain, button, position)) {
    StartMove(globalPosition);
  }
}

int ShowMessageBox(const std::u16string& title, const std::u16string& text, int buttons,
                   const std::u16string& okCaption, const std::u16string& cancelCaption) {
  auto* box = new Tfrmshowmessage();
  // Any count other than 1 leaves both buttons at their designed places.
  if (buttons == 1) {
    box->btncancel->resize(0, box->btncancel->height());
    box->btnok->move(CentredLeft(box->width(), box->btnok->width()), box->btnok->y());
  }
  box->btnok->setText(QString::fromStdU16String(okCaption));
  box->btncancel->setText(QString::fromStdU16String(cancelCaption));
  box->lbltitle->setText(QString::fromStdU16String(title));
  box->lblcontext->setText(QString::fromStdU16String(text));
  // Blocks until the box is closed, so all captions and texts are set before it.
  return box->ShowModal() == Tfrmshowmessage::kOk ? 1 : 0;
}

void CloseMessageBoxes() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    // The visibility test passes over boxes that are closed but not yet deleted. Closing only
    // tells each loop to quit: the waiting ShowMessageBox calls return later, once control is back
    // in their loops, the innermost first.
    if (auto* box = dynamic_cast<Tfrmshowmessage*>(window); box != nullptr && box->isVisible()) {
      box->close();
    }
  }
}

}  // namespace velatrix
