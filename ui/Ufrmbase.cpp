/*
 * Draws the skinned window and handles moving and resizing it by mouse. The border style decides
 * most of it: rounded corners, the inset panel and the edge zones apply while the style is kNone,
 * and a framed window leaves its edges to the window system. A press in an edge zone, or a derived
 * window's StartMove, first asks the window system to do the drag. If it declines, the start point
 * and geometry are stored, the mouse is grabbed, and mouseMoveEvent follows the pointer until
 * mouseReleaseEvent clears that state.
 */
#include "ui/Ufrmbase.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QWindow>

#include "ui/qt_shapes.h"

namespace velatrix {
namespace {

Qt::Edges EdgesOf(EdgeZone zone) {
  switch (zone) {
    case EdgeZone::kLeft: return Qt::LeftEdge;
    case EdgeZone::kRight: return Qt::RightEdge;
    case EdgeZone::kTop: return Qt::TopEdge;
    case EdgeZone::kTopLeft: return Qt::TopEdge | Qt::LeftEdge;
    case EdgeZone::kBottom: return Qt::BottomEdge;
    case EdgeZone::kBottomLeft: return Qt::BottomEdge | Qt::LeftEdge;
    case EdgeZone::kBottomRight: return Qt::BottomEdge | Qt::RightEdge;
    case EdgeZone::kNone: break;
  }
  return {};
}

Qt::CursorShape CursorOf(EdgeZone zone) {
  switch (zone) {
    case EdgeZone::kLeft:
    case EdgeZone::kRight: return Qt::SizeHorCursor;
    case EdgeZone::kTop:
    case EdgeZone::kBottom: return Qt::SizeVerCursor;
    case EdgeZone::kTopLeft:
    case EdgeZone::kBottomRight: return Qt::SizeFDiagCursor;
    case EdgeZone::kBottomLeft: return Qt::SizeBDiagCursor;
    case EdgeZone::kNone: break;
  }
  return Qt::ArrowCursor;
}

}  // namespace

Tfrmbase::Tfrmbase(const QString& caption, QSize windowSize, BorderStyle borderStyle,
                   const QString& background)
    : img1(new QLabel(this)), rzpnlmain(new QWidget(this)), borderStyle_(borderStyle) {
  img1->setObjectName(QStringLiteral("img1"));
  rzpnlmain->setObjectName(QStringLiteral("rzpnlmain"));
  setWindowTitle(caption);
  resize(windowSize);
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(11);
  setFont(font);
  // Without tracking, move events come just while a button is held, and the resize cursors would
  // not appear on hovering.
  setMouseTracking(true);
  img1->setPixmap(QPixmap(background));
  img1->setScaledContents(true);
  // The picture lies under the edge ring: the ring's moves and presses belong to the window,
  // which shows the resize cursors there; the panel and all on it keep the arrow.
  img1->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Qt holds back the resize event of a window not yet shown, so the children get their first
  // geometry here and not from resizeEvent.
  img1->setGeometry(rect());
  rzpnlmain->setGeometry(rect());
  rzpnlmain->setAutoFillBackground(true);
  // A child without a cursor of its own shows its parent's, which mouseMoveEvent sets to the
  // resize shapes.
  rzpnlmain->setCursor(Qt::ArrowCursor);
  SetBorderStyle(borderStyle);
}

void Tfrmbase::SetBorderStyle(BorderStyle style) {
  borderStyle_ = style;
  // Changing a window flag hides a window that is already shown until show() is called again, so
  // the style is best set before the first show.
  setWindowFlag(Qt::FramelessWindowHint, style == BorderStyle::kNone);
}

void Tfrmbase::SetColour(QWidget* widget, std::uint32_t bgr) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, ColourFromBgr(bgr));
  widget->setPalette(palette);
  // A child widget does not paint its palette's Window colour unless this is on.
  widget->setAutoFillBackground(true);
}

void Tfrmbase::CentreOnScreen() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    // Uses the size at the time of the call, so this comes after the last resize. The screen's own
    // origin goes in because a primary screen need not start at 0,0.
    move(CentredStart(area.left(), area.width(), width()),
         CentredStart(area.top(), area.height(), height()));
  }
}

void Tfrmbase::FitToScreen(QSize minimum) {
  setMinimumSize(minimum);
  const QScreen* screen = QGuiApplication::primaryScreen();
  // With no screen to ask, the window's own size stands in for the available area.
  const QSize available = screen != nullptr ? screen->availableGeometry().size() : size();
  const WindowSize fitted = FitWindowSize({width(), height()}, {minimum.width(), minimum.height()},
                                          {available.width(), available.height()});
  resize(fitted.width, fitted.height);
}

void Tfrmbase::FormCreate() {
  // From here resizeEvent no longer stretches the panel over the whole window; FormResize places
  // it if the style is kNone.
  rzpnlmainAligned_ = false;
  if (borderStyle_ == BorderStyle::kNone) {
    return;
  }
  // Qt has no caption bits to clear: a window keeps its frame style and loses the caption's height.
  resize(width(), height() - kCaptionHeight);
  SetColour(this, kFrameColour);
  SetColour(rzpnlmain, kFrameColour);
  FormResize();
}

void Tfrmbase::FormResize() {
  if (borderStyle_ != BorderStyle::kNone) {
    return;
  }
  // A mask does not scale with its widget, so both are built anew for each size. The panel leaves
  // a ring one pixel wide: a window of 400 x 300 gets a panel of 398 x 298 at 1,1.
  setMask(RoundRectRegion(width(), height(), 15));
  rzpnlmain->setGeometry(1, 1, width() - 2, height() - 2);
  rzpnlmain->setMask(RoundRectRegion(rzpnlmain->width(), rzpnlmain->height(), 17));
}

void Tfrmbase::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  img1->setGeometry(rect());
  if (rzpnlmainAligned_) {
    rzpnlmain->setGeometry(rect());
  }
  // Comes last so that, in a frameless window, the inset geometry replaces the full one set above.
  FormResize();
}

EdgeZone Tfrmbase::ZoneAt(QPointF globalPosition) const {
  if (borderStyle_ != BorderStyle::kNone) {
    return EdgeZone::kNone;
  }
  const QRect frame = frameGeometry();
  return EdgeHitTest(static_cast<std::int16_t>(globalPosition.x()),
                     static_cast<std::int16_t>(globalPosition.y()),
                     ScreenRect{frame.left(), frame.top(), frame.width(), frame.height()});
}

void Tfrmbase::mousePressEvent(QMouseEvent* event) {
  const EdgeZone zone = ZoneAt(event->globalPosition());
  if (event->button() != Qt::LeftButton || zone == EdgeZone::kNone) {
    QWidget::mousePressEvent(event);
    return;
  }
  // Once the window system takes over the resize, no drag state may be set here, or later moves
  // would be applied a second time.
  if (windowHandle()->startSystemResize(EdgesOf(zone))) {
    return;
  }
  dragZone_ = zone;
  dragStart_ = event->globalPosition().toPoint();
  geometryAtDragStart_ = geometry();
  grabMouse();
}

// `position` is in the panel's own coordinates, as childAt expects.
bool Tfrmbase::IsFreeAreaPress(const QWidget* panel, Qt::MouseButton button, QPoint position) {
  return button == Qt::LeftButton && panel->childAt(position) == nullptr;
}

void Tfrmbase::StartMove(QPoint globalPress) {
  if (windowHandle()->startSystemMove()) {
    return;
  }
  movingByHand_ = true;
  dragStart_ = globalPress;
  geometryAtDragStart_ = geometry();
  // The press went to a child panel, which would receive the moves as well; the grab brings them
  // to this window.
  grabMouse();
}

void Tfrmbase::DragByHand(QPoint globalPosition) {
  // Measured from the start of the drag and applied to the geometry of that moment, so rounding
  // and clamping do not add up from one event to the next.
  const QPoint delta = globalPosition - dragStart_;
  if (movingByHand_) {
    move(geometryAtDragStart_.topLeft() + delta);
    return;
  }
  QRect target = geometryAtDragStart_;
  const Qt::Edges edges = EdgesOf(dragZone_);
  if (edges & Qt::LeftEdge) {
    // The left edge stops short of the minimum width; otherwise setGeometry would widen the window
    // again and push its right side along. With left 100, right 499 and a minimum of 200, a drag
    // of 350 gives min(450, 299) = 299. The top edge works alike, while the right and bottom edges
    // need no stop, as the top left corner stays put.
    target.setLeft(std::min(target.left() + delta.x(), target.right() - minimumWidth()));
  }
  if (edges & Qt::RightEdge) {
    target.setRight(target.right() + delta.x());
  }
  if (edges & Qt::TopEdge) {
    target.setTop(std::min(target.top() + delta.y(), target.bottom() - minimumHeight()));
  }
  if (edges & Qt::BottomEdge) {
    target.setBottom(target.bottom() + delta.y());
  }
  setGeometry(target);
}

void Tfrmbase::mouseMoveEvent(QMouseEvent* event) {
  if (movingByHand_ || dragZone_ != EdgeZone::kNone) {
    DragByHand(event->globalPosition().toPoint());
    return;
  }
  setCursor(CursorOf(ZoneAt(event->globalPosition())));
  QWidget::mouseMoveEvent(event);
}

void Tfrmbase::mouseReleaseEvent(QMouseEvent* event) {
  if (movingByHand_ || dragZone_ != EdgeZone::kNone) {
    movingByHand_ = false;
    dragZone_ = EdgeZone::kNone;
    releaseMouse();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

void Tfrmbase::leaveEvent(QEvent* event) {
  unsetCursor();
  QWidget::leaveEvent(event);
}

}  // namespace velatrix
