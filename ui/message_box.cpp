#include "ui/message_box.h"

#include <QApplication>
#include <QEventLoop>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <memory>

#include "core/frame_geometry.h"
#include "ui/art.h"
#include "ui/fonts.h"
#include "ui/mnemonic_label.h"
#include "ui/skinned_frame.h"
#include "ui/x11_window.h"

namespace velatrix {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
// The box's colour under its picture, where the picture lets it through.
constexpr std::uint32_t kRingColour = 0xDE9B02;
constexpr std::uint32_t kSeparatorColour = 0xC0C0C0;

QPushButton* PushButton(const QString& caption, QRect geometry, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setGeometry(geometry);
  button->setCursor(Qt::PointingHandCursor);
  // Enter presses the button that has the focus, as in the system's own boxes.
  button->setAutoDefault(true);
  return button;
}

QLabel* Picture(const QString& file, QRect geometry, QWidget* parent) {
  auto* picture = new QLabel(parent);
  picture->setGeometry(geometry);
  picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  picture->setPixmap(Art(file));
  return picture;
}

}  // namespace

SkinnedMessageBox::SkinnedMessageBox(QWidget* parent, const QString& title, const QString& text,
                                     MessageBoxButtons buttons, const QString& okCaption,
                                     const QString& cancelCaption)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint),
      skin_(new SkinnedFrame(this, QStringLiteral(":/art/message_background.png"))),
      decoration_(
          Picture(QStringLiteral(":/art/decoration.png"), {-3, -1, 41, 25}, skin_->Panel())),
      icon_(Picture(QStringLiteral(":/art/icon.png"), {26, 21, 49, 48}, skin_->Panel())),
      title_(new MnemonicLabel(title, skin_->Panel())),
      separator_(new QFrame(skin_->Panel())),
      text_(new MnemonicLabel(text, skin_->Panel(), MnemonicLabel::Sizing::kFixedWrapped)),
      okButton_(PushButton(okCaption, {58, 156, 75, 25}, skin_->Panel())),
      cancelButton_(PushButton(cancelCaption, {203, 156, 75, 25}, skin_->Panel())) {
  setObjectName(QStringLiteral("frmshowmessage"));
  setWindowTitle(QStringLiteral("frmshowmessage"));
  decoration_->setObjectName(QStringLiteral("decoration"));
  icon_->setObjectName(QStringLiteral("icon"));
  title_->setObjectName(QStringLiteral("title"));
  separator_->setObjectName(QStringLiteral("separator"));
  text_->setObjectName(QStringLiteral("text"));
  okButton_->setObjectName(QStringLiteral("okButton"));
  cancelButton_->setObjectName(QStringLiteral("cancelButton"));
  // The window's own title names it for the tests and the window system; a screen reader says
  // the box's title.
  setAccessibleName(title_->Text());
  icon_->setAccessibleName(QStringLiteral("信息 Information"));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(kSize);
  SetBackgroundColour(this, kRingColour);
  SetBackgroundColour(skin_->Panel(), kWhite);

  title_->setFont(SongFont(16, true));
  title_->move(79, 28);
  title_->SetText(title);
  separator_->setGeometry(26, 69, 285, 1);
  SetBackgroundColour(separator_, kSeparatorColour);
  text_->setFont(SongFont(16));
  text_->setGeometry(26, 76, 295, 53);
  if (buttons == MessageBoxButtons::kOk) {
    cancelButton_->resize(0, cancelButton_->height());
    // Neither Tab nor a screen reader finds a button nobody sees.
    cancelButton_->hide();
    okButton_->move(CentredLeft(width(), okButton_->width()), okButton_->y());
  }
  connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
  skin_->Panel()->installEventFilter(this);
  // The box is not modal (its window must stay closable), so it keeps the keyboard itself.
  qApp->installEventFilter(this);
  // The box has no smallest size of its own; its largest is the screen's, as for every window.
  skin_->FitToScreen(QSize(0, 0));
  skin_->CentreOnScreen();
}

void SkinnedMessageBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The box belongs to its window, which has the taskbar's entry.
  KeepOffTaskbar(*this);
}

bool SkinnedMessageBox::TakesKeyFor(QObject* watched, QEvent* event) const {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) {
    return false;
  }
  return isVisible() && parentWidget() != nullptr && watched->isWidgetType() &&
         static_cast<QWidget*>(watched)->window() == parentWidget()->window();
}

bool SkinnedMessageBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == skin_->Panel() && event->type() == QEvent::MouseButtonPress) {
    const auto* press = static_cast<QMouseEvent*>(event);
    // The box moves from its free area; its pictures and texts keep their presses.
    if (press->button() == Qt::LeftButton &&
        skin_->Panel()->childAt(press->position().toPoint()) == nullptr) {
      skin_->StartMove(press->globalPosition().toPoint());
    }
    return true;
  }
  if (TakesKeyFor(watched, event)) {
    // Whatever was clicked last, Enter and Escape answer the box and the page types nothing.
    if (event->type() != QEvent::ShortcutOverride) {
      const std::unique_ptr<QKeyEvent> copy(static_cast<QKeyEvent*>(event)->clone());
      QApplication::sendEvent(focusWidget() != nullptr ? focusWidget() : this, copy.get());
    }
    event->accept();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

bool ShowMessageBox(QWidget* parent, const QString& title, const QString& text,
                    MessageBoxButtons buttons, const QString& okCaption,
                    const QString& cancelCaption) {
  auto* box = new SkinnedMessageBox(parent, title, text, buttons, okCaption, cancelCaption);
  // Not exec(): a modal box would keep the user from closing the program while a page shows
  // box after box.
  int result = QDialog::Rejected;
  QEventLoop loop;
  QObject::connect(box, &QDialog::finished, &loop, [&](int answer) {
    result = answer;
    loop.quit();
  });
  box->show();
  box->raise();
  box->activateWindow();
  loop.exec();
  return result == QDialog::Accepted;
}

void CloseMessageBoxes(const QWidget* parent) {
  for (SkinnedMessageBox* box : parent->findChildren<SkinnedMessageBox*>()) {
    if (box->isVisible()) {
      box->reject();
    }
  }
}

}  // namespace velatrix
