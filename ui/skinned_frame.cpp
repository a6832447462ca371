#include "ui/skinned_frame.h"

#include <QFont>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleHints>
#include <QTransform>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/qt_shapes.h"
#include "ui/x11_window.h"

namespace velatrix {
namespace {

// Corner ellipses of the window's and the panel's outlines.
constexpr int kWindowEllipse = 15;
constexpr int kPanelEllipse = 17;
// The rows the panel's rounded outline cuts at its bottom corners.
constexpr int kBottomRim = (kPanelEllipse + 1) / 2;

static_assert(Edges(Edge::kTop).Bits() == Qt::TopEdge &&
              Edges(Edge::kLeft).Bits() == Qt::LeftEdge &&
              Edges(Edge::kRight).Bits() == Qt::RightEdge &&
              Edges(Edge::kBottom).Bits() == Qt::BottomEdge);

Qt::Edges QtEdges(Edges edges) {
  return Qt::Edges::fromInt(edges.Bits());
}

// The cursor that shows which way the edges under it move.
Qt::CursorShape CursorOf(Edges edges) {
  const bool sideways = edges.Has(Edge::kLeft) || edges.Has(Edge::kRight);
  const bool upAndDown = edges.Has(Edge::kTop) || edges.Has(Edge::kBottom);
  if (sideways && upAndDown) {
    return edges.Has(Edge::kTop) == edges.Has(Edge::kLeft) ? Qt::SizeFDiagCursor
                                                           : Qt::SizeBDiagCursor;
  }
  return sideways ? Qt::SizeHorCursor : upAndDown ? Qt::SizeVerCursor : Qt::ArrowCursor;
}

}  // namespace

bool IsDrag(QPoint pressedAt, QPoint now) {
  return (now - pressedAt).manhattanLength() >= QGuiApplication::styleHints()->startDragDistance();
}

void SetBackgroundColour(QWidget* widget, std::uint32_t bgr) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, ColourFromBgr(bgr));
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

SkinnedFrame::SkinnedFrame(QWidget* window, const QString& background)
    : QObject(window), window_(window), panel_(new QWidget(window)), background_(background) {
  panel_->setObjectName(QStringLiteral("panel"));
  window_->setWindowFlag(Qt::FramelessWindowHint);
  onX11_ = QGuiApplication::platformName() == QLatin1String("xcb");
  seeThrough_ =
      QGuiApplication::platformName() == QLatin1String("wayland") || CompositingManagerRuns();
  // Only asked before the native window exists does it get a visual with alpha.
  window_->setAttribute(Qt::WA_TranslucentBackground, seeThrough_);
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(11);
  window_->setFont(font);
  // The panel and all on it keep the arrow; the bands along the edges show the resize cursors.
  panel_->setAutoFillBackground(true);
  panel_->setCursor(Qt::ArrowCursor);
  window_->installEventFilter(this);
  for (QWidget*& band : edgeBands_) {
    band = new QWidget(window_);
    band->setObjectName(QStringLiteral("edgeBand"));
    band->setMouseTracking(true);
    band->installEventFilter(this);
  }
  HoldSizeLimits(*window_);
  UpdateShape();
}

void SkinnedFrame::SetFullScreen(bool on) {
  if (on == fullScreen_) {
    return;
  }
  fullScreen_ = on;
  if (on) {
    maximizedBeforeFullScreen_ = window_->isMaximized();
    KeepNormalGeometry();
    maximumBeforeFullScreen_ = window_->maximumSize();
    if (const QScreen* screen = window_->screen()) {
      // The screen's whole area may be larger than its available area, the usual maximum.
      window_->setMaximumSize(window_->maximumSize().expandedTo(screen->size()));
      if (!WindowManagerRuns()) {
        window_->setGeometry(screen->geometry());
      }
    }
    window_->showFullScreen();
  } else {
    if (maximizedBeforeFullScreen_) {
      Maximize();
    } else {
      ShowNormal();
    }
    window_->setMaximumSize(maximumBeforeFullScreen_);
  }
  UpdateShape();
}

void SkinnedFrame::ToggleMaximized() {
  EndMove();
  if (window_->isMaximized()) {
    ShowNormal();
  } else {
    Maximize();
  }
}

void SkinnedFrame::KeepNormalGeometry() {
  if (!window_->isMaximized() && !window_->isFullScreen()) {
    normalGeometry_ = window_->geometry();
  }
}

void SkinnedFrame::Maximize() {
  KeepNormalGeometry();
  const QScreen* screen = window_->screen();
  if (screen != nullptr && !WindowManagerRuns()) {
    window_->setGeometry(screen->availableGeometry());
  }
  window_->showMaximized();
}

void SkinnedFrame::ShowNormal() {
  const std::optional<QRect> geometry = std::exchange(normalGeometry_, std::nullopt);
  window_->showNormal();
  // A window manager brings the window back where it kept it.
  if (geometry && !WindowManagerRuns()) {
    window_->setGeometry(*geometry);
  }
}

bool SkinnedFrame::HasFreeFrame() const {
  const Qt::WindowStates states = window_->windowState();
  return velatrix::HasFreeFrame(
      {.maximized = states.testFlag(Qt::WindowMaximized),
       .fullScreen = fullScreen_ || states.testFlag(Qt::WindowFullScreen)});
}

void SkinnedFrame::UpdateShape() {
  const bool free = HasFreeFrame();
  PlaceEdgeBands(free);
  // On X11 the shape also holds where the page is drawn up to the window's edge, which no
  // painting of ours can make see-through, and after a compositing manager stops.
  const bool shaped = !seeThrough_ || onX11_;
  if (shaped) {
    CutCorners(free ? kWindowEllipse : 0);
  }
  if (fullScreen_) {
    panel_->clearMask();
    panel_->setContentsMargins(0, 0, 0, 0);
    panel_->setGeometry(window_->rect());
    return;
  }
  // Without a shape (Wayland) the toolkit composes a page's picture as a plain rectangle over
  // any rounding of ours: what the panel lays out stops above its rounded bottom corners.
  panel_->setContentsMargins(0, 0, 0, shaped || !free ? 0 : kBottomRim);
  panel_->setGeometry(1, 1, window_->width() - 2, window_->height() - 2);
  panel_->setMask(RoundRectRegion(panel_->width(), panel_->height(), free ? kPanelEllipse : 0));
}

void SkinnedFrame::PlaceEdgeBands(bool shown) {
  const std::array<ScreenRect, 5> areas = EdgeBands(window_->width(), window_->height());
  for (std::size_t i = 0; i < edgeBands_.size(); ++i) {
    edgeBands_[i]->setGeometry(areas[i].left, areas[i].top, areas[i].width, areas[i].height);
    edgeBands_[i]->setVisible(shown);
    edgeBands_[i]->raise();
  }
}

void SkinnedFrame::OnShown() {
  // The native window exists from now on; on a screen of another scale the shape is cut again.
  if (QWindow* native = window_->windowHandle()) {
    connect(native, &QWindow::screenChanged, this, &SkinnedFrame::UpdateShape,
            Qt::UniqueConnection);
  }
  UpdateShape();
}

void SkinnedFrame::CutCorners(int ellipse) {
  const int width = window_->width();
  const int height = window_->height();
  const qreal ratio = window_->devicePixelRatioF();
  if (ratio != 1.0) {
    // The toolkit's mask would scale its steps with the screen.
    window_->clearMask();
    const auto device = [ratio](int length) {
      return static_cast<int>(std::lround(length * ratio));
    };
    if (SetDevicePixelShape(*window_,
                            RoundRectRegion(device(width), device(height), device(ellipse)))) {
      return;
    }
  }
  window_->setMask(RoundRectRegion(width, height, ellipse));
}

void SkinnedFrame::PaintBackground() {
  QPainter painter(window_);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (!seeThrough_ || !HasFreeFrame() || background_.isNull()) {
    painter.drawPixmap(window_->rect(), background_);
    return;
  }
  QBrush stretched(background_);
  stretched.setTransform(QTransform::fromScale(window_->width() / qreal(background_.width()),
                                               window_->height() / qreal(background_.height())));
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(stretched);
  painter.drawRoundedRect(QRectF(window_->rect()), kWindowEllipse / 2.0, kWindowEllipse / 2.0);
}

void SkinnedFrame::FitToScreen(QSize minimum) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize available = screen != nullptr ? screen->availableGeometry().size() : window_->size();
  const auto fitted = [&](QSize requested) {
    const WindowSize size =
        FitWindowSize({requested.width(), requested.height()}, {minimum.width(), minimum.height()},
                      {available.width(), available.height()});
    return QSize(size.width, size.height);
  };
  window_->setMinimumSize(minimum);
  // Also the most that the window system and other clients get: the memory a window takes grows
  // with its area.
  window_->setMaximumSize(fitted({QWIDGETSIZE_MAX, QWIDGETSIZE_MAX}));
  window_->resize(fitted(window_->size()));
}

void SkinnedFrame::CentreOnScreen() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    window_->move(CentredStart(area.left(), area.width(), window_->width()),
                  CentredStart(area.top(), area.height(), window_->height()));
  }
}

bool SkinnedFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_) {
    switch (event->type()) {
      case QEvent::Paint: PaintBackground(); return true;
      case QEvent::Resize: UpdateShape(); return false;
      case QEvent::Show: OnShown(); return false;
      case QEvent::WindowStateChange: UpdateShape(); return false;
      // While the window is moved or resized by hand, it has the mouse.
      case QEvent::MouseMove: return OnMove(nullptr, *static_cast<QMouseEvent*>(event));
      case QEvent::MouseButtonRelease: return OnRelease();
      default: return false;
    }
  }
  auto* const band = static_cast<QWidget*>(watched);
  switch (event->type()) {
    case QEvent::MouseButtonPress: return OnPress(band, *static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove: return OnMove(band, *static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease: return OnRelease();
    default: return false;
  }
}

Edges SkinnedFrame::EdgesUnder(QPoint inWindow) const {
  if (!HasFreeFrame()) {
    return {};
  }
  return EdgesAt(inWindow.x(), inWindow.y(), ScreenRect{0, 0, window_->width(), window_->height()});
}

bool SkinnedFrame::OnPress(QWidget* band, const QMouseEvent& press) {
  const Edges edges = EdgesUnder(band->mapTo(window_, press.position().toPoint()));
  if (press.button() != Qt::LeftButton || edges.IsEmpty()) {
    return false;
  }
  // A click alone never hands the mouse to the window system: a release before the window
  // manager has taken it would leave the manager waiting for one, with the mouse and the keyboard.
  pressedEdges_ = edges;
  pressedAt_ = press.globalPosition().toPoint();
  return true;
}

bool SkinnedFrame::AskWindowSystemToDrag(QPoint globalPress, Qt::Edges edges) {
  QWindow* const handle = window_->windowHandle();
  // Qt's own request starts from where the mouse is now, behind the press on X11.
  askedWindowSystem_ = onX11_                 ? StartWindowManagerDrag(*window_, globalPress, edges)
                       : edges == Qt::Edges() ? handle->startSystemMove()
                                              : handle->startSystemResize(edges);
  return askedWindowSystem_;
}

void SkinnedFrame::StartDrag(Edges edges, QPoint globalPress, QPoint globalNow) {
  if (AskWindowSystemToDrag(globalPress, QtEdges(edges))) {
    return;
  }
  movingByHand_ = edges.IsEmpty();
  draggedEdges_ = edges;
  dragStart_ = globalPress;
  geometryAtDragStart_ = window_->geometry();
  window_->grabMouse();
  DragByHand(globalNow);
}

void SkinnedFrame::StartMove(QPoint globalPress) {
  StartDrag({}, globalPress, globalPress);
}

bool SkinnedFrame::OnMove(QWidget* band, const QMouseEvent& move) {
  const QPoint at = move.globalPosition().toPoint();
  if (movingByHand_ || !draggedEdges_.IsEmpty()) {
    DragByHand(at);
    return true;
  }
  if (pressedAt_) {
    if (move.buttons().testFlag(Qt::LeftButton) && IsDrag(*pressedAt_, at)) {
      StartDrag(pressedEdges_, *std::exchange(pressedAt_, std::nullopt), at);
    }
    return true;
  }
  if (band != nullptr) {
    band->setCursor(CursorOf(EdgesUnder(band->mapTo(window_, move.position().toPoint()))));
  }
  return false;
}

bool SkinnedFrame::OnRelease() {
  const bool ours = movingByHand_ || !draggedEdges_.IsEmpty() || pressedAt_.has_value();
  EndMove();
  return ours;
}

void SkinnedFrame::EndMove() {
  pressedAt_.reset();
  if (askedWindowSystem_) {
    askedWindowSystem_ = false;
    CancelWindowManagerDrag(*window_);
  }
  if (movingByHand_ || !draggedEdges_.IsEmpty()) {
    movingByHand_ = false;
    draggedEdges_ = {};
    window_->releaseMouse();
  }
}

void SkinnedFrame::DragByHand(QPoint globalPosition) {
  const QPoint delta = globalPosition - dragStart_;
  if (movingByHand_) {
    window_->move(geometryAtDragStart_.topLeft() + delta);
    return;
  }
  const QRect& from = geometryAtDragStart_;
  const QSize minimum = window_->minimumSize();
  const QSize maximum = window_->maximumSize();
  const ScreenRect to = ResizedGeometry(
      {from.x(), from.y(), from.width(), from.height()}, draggedEdges_, delta.x(), delta.y(),
      {minimum.width(), minimum.height()}, {maximum.width(), maximum.height()});
  window_->setGeometry(to.left, to.top, to.width, to.height);
}

}  // namespace velatrix
