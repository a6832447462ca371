#pragma once

#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>
#include <cstdint>
#include <optional>

#include "core/frame_geometry.h"

class QMouseEvent;
class QWidget;

namespace velatrix {

// Gives a frameless top-level window the program's skin: a background picture stretched under
// a one-pixel ring, a panel inside the ring that holds the content, rounded corners, and resizing
// from bands a few pixels wide along the edges (over whatever the panel shows there) with the
// matching cursors; maximized or full screen, square corners and no bands. Where the window system
// cannot move or resize the window (no window manager), the window follows the mouse by hand. Where
// it shows transparent pixels (Wayland, X11 with a compositing manager) the corners are painted
// smooth on a see-through window; on X11 a shape also cuts them, exact to the pixel, with or
// without a compositing manager. On Wayland the panel's layout keeps clear of its rounded bottom
// corners, which the panel's own colour fills.
class SkinnedFrame : public QObject {
  Q_OBJECT

 public:
  // Lays the panel into `window`, which keeps ownership of both.
  SkinnedFrame(QWidget* window, const QString& background);

  [[nodiscard]] QWidget* Panel() const { return panel_; }

  // Lets the window system move the window from a press, or moves it by hand until release; a
  // mouse that has gone some way since the press is where the move starts.
  void StartMove(QPoint globalPress);
  // Ends a move or resize the frame began, whoever carries it out.
  void EndMove();
  // Maximizes the window, or brings a maximized one back where it was.
  void ToggleMaximized();
  // Keeps the window between `minimum` and the primary screen's available area, whoever resizes
  // it: the edges, the window system or another X client.
  void FitToScreen(QSize minimum);
  // Places the window in the middle of the primary screen.
  void CentreOnScreen();
  // Fills the screen with the panel alone, without ring, corners or resizing; off brings the
  // window back as it was.
  void SetFullScreen(bool on);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Without a window manager nobody else sizes the window to the screen and back: these do it
  // then.
  void Maximize();
  void ShowNormal();
  void KeepNormalGeometry();
  [[nodiscard]] bool HasFreeFrame() const;
  void UpdateShape();
  void PaintBackground();
  void CutCorners(int ellipse);
  void OnShown();
  void PlaceEdgeBands(bool shown);
  // The edges a press resizes by at a point in the window's own coordinates: they do not depend on
  // where the window system says the window is (on XWayland that goes stale after a move).
  [[nodiscard]] Edges EdgesUnder(QPoint inWindow) const;
  bool OnPress(QWidget* band, const QMouseEvent& press);
  // Asks the window system to move the window (no edges) or resize it; false where it cannot.
  bool AskWindowSystemToDrag(QPoint globalPress, Qt::Edges edges);
  // Moves (no edges) or resizes the window from a press, through the window system where it can,
  // else by hand, caught up with the mouse where it is now.
  void StartDrag(Edges edges, QPoint globalPress, QPoint globalNow);
  bool OnMove(QWidget* band, const QMouseEvent& move);
  bool OnRelease();
  // Follows the mouse while the window is moved or resized by hand.
  void DragByHand(QPoint globalPosition);

  QWidget* window_;
  QWidget* panel_;
  QPixmap background_;
  // Above the panel along the edges, see-through: presses there resize the window.
  std::array<QWidget*, 5> edgeBands_{};
  // A band was pressed here and the mouse has not gone far enough since to make it a drag.
  std::optional<QPoint> pressedAt_;
  Edges pressedEdges_;
  Edges draggedEdges_;
  bool movingByHand_ = false;
  // The window system was asked to move or resize the window; a release that reaches the window
  // after that came before the window system took the mouse.
  bool askedWindowSystem_ = false;
  bool fullScreen_ = false;
  bool maximizedBeforeFullScreen_ = false;
  bool seeThrough_ = false;
  bool onX11_ = false;
  // Where the window was before this frame maximized it or made it full screen, for a window
  // system without a window manager.
  std::optional<QRect> normalGeometry_;
  QSize maximumBeforeFullScreen_;
  QPoint dragStart_;
  QRect geometryAtDragStart_;
};

// Whether the mouse has gone far enough from where it was pressed to drag, not click.
[[nodiscard]] bool IsDrag(QPoint pressedAt, QPoint now);

// Sets the background colour a widget fills itself with, written 0xBBGGRR.
void SetBackgroundColour(QWidget* widget, std::uint32_t bgr);

}  // namespace velatrix
