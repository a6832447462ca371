#include "ui/title_bar.h"

#include <QLabel>
#include <QMouseEvent>

#include <utility>

#include "ui/art.h"
#include "ui/error_box.h"
#include "ui/fonts.h"
#include "ui/mnemonic_label.h"
#include "ui/png_button.h"
#include "ui/skinned_frame.h"

namespace velatrix {
namespace {

// The title the bar shows until the launcher gives one.
constexpr char16_t kDefaultTitle[] = u"lbltitle";
// Distances of the buttons' right edges from the bar's right edge.
constexpr int kCloseRightGap = 4;
constexpr int kMinimizeRightGap = 44;

}  // namespace

TitleBar::TitleBar(QWidget* parent)
    : QWidget(parent),
      logo_(new QLabel(this)),
      title_(new MnemonicLabel(QString::fromUtf16(kDefaultTitle), this)),
      minimizeButton_(new PngButton(QStringLiteral(":/art/mini"), this)),
      closeButton_(new PngButton(QStringLiteral(":/art/close"), this)) {
  setObjectName(QStringLiteral("titleBar"));
  logo_->setObjectName(QStringLiteral("logo"));
  title_->setObjectName(QStringLiteral("title"));
  minimizeButton_->setObjectName(QStringLiteral("minimizeButton"));
  closeButton_->setObjectName(QStringLiteral("closeButton"));
  setFixedHeight(kHeight);
  SetColour(kDefaultColour);

  logo_->setGeometry(7, 4, 32, 36);
  logo_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  logo_->setPixmap(Art(QStringLiteral(":/art/logo.png")));
  logo_->setAccessibleName(QString::fromUtf16(kApplicationTitle));
  minimizeButton_->setAccessibleName(tr("最小化 Minimize"));
  closeButton_->setAccessibleName(tr("关闭 Close"));

  title_->setFont(SongFont(14));
  QPalette titlePalette = title_->palette();
  titlePalette.setColor(QPalette::WindowText, Qt::white);
  title_->setPalette(titlePalette);
  title_->move(47, 14);
  // Sized again for its font.
  title_->SetText(title_->Text());

  closeButton_->resize(26, 32);
  minimizeButton_->resize(26, 38);
  connect(minimizeButton_, &QAbstractButton::clicked, this, &TitleBar::MinimizeClicked);
  connect(closeButton_, &QAbstractButton::clicked, this, &TitleBar::CloseClicked);
}

void TitleBar::SetTitle(const QString& title) {
  title_->SetText(title);
}

QString TitleBar::Title() const {
  return title_->Text();
}

void TitleBar::SetColour(std::uint32_t bgr) {
  SetBackgroundColour(this, bgr);
}

bool TitleBar::OnFreeArea(const QMouseEvent& event) const {
  // The logo and the title keep their presses.
  return event.button() == Qt::LeftButton && childAt(event.position().toPoint()) == nullptr;
}

void TitleBar::mousePressEvent(QMouseEvent* event) {
  // A click alone never hands the mouse to the window manager, which would take the next press
  // of a double-click for itself.
  pressedAt_.reset();
  if (OnFreeArea(*event)) {
    pressedAt_ = event->globalPosition().toPoint();
  }
  event->accept();
}

void TitleBar::mouseMoveEvent(QMouseEvent* event) {
  if (pressedAt_ && event->buttons().testFlag(Qt::LeftButton) &&
      IsDrag(*pressedAt_, event->globalPosition().toPoint())) {
    emit MoveRequested(*std::exchange(pressedAt_, std::nullopt));
  }
  event->accept();
}

void TitleBar::mouseReleaseEvent(QMouseEvent* event) {
  pressedAt_.reset();
  event->accept();
}

void TitleBar::mouseDoubleClickEvent(QMouseEvent* event) {
  pressedAt_.reset();
  if (OnFreeArea(*event)) {
    emit MaximizeToggled();
  }
  event->accept();
}

void TitleBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  closeButton_->move(width() - kCloseRightGap - closeButton_->width(), -1);
  minimizeButton_->move(width() - kMinimizeRightGap - minimizeButton_->width(), -2);
}

}  // namespace velatrix
