#pragma once

#include <QPoint>
#include <QWidget>

#include "core/frame_geometry.h"

class QLabel;

namespace velatrix {

// The skinned window both of the program's windows derive from: a stretched background picture,
// an inner panel that holds the content, rounded corners and resizing at the edges.
class Tfrmbase : public QWidget {
 public:
  enum class BorderStyle { kNone, kSingle, kSizeable, kDialog, kToolWindow };

  // The window's colour, and of rzpnlmain, once its system caption is removed.
  static constexpr std::uint32_t kFrameColour = 0xDE9B02;
  // The height Windows gives a caption, which a window loses with it.
  static constexpr int kCaptionHeight = 22;

 protected:
  // `windowSize` is the whole window's, with its frame and caption while it has them.
  Tfrmbase(const QString& caption, QSize windowSize, BorderStyle borderStyle,
           const QString& background);

  void FormCreate();
  void FormResize();

  void SetBorderStyle(BorderStyle style);
  void SetColour(QWidget* widget, std::uint32_t bgr);
  // Places the window in the middle of the primary screen.
  void CentreOnScreen();
  // Keeps the window between `minimum` and the primary screen's available area, for edge
  // resizing too.
  void FitToScreen(QSize minimum);

  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

  // A left-button press on the panel itself: pictures and labels on it keep their presses.
  static bool IsFreeAreaPress(const QWidget* panel, Qt::MouseButton button, QPoint position);
  // Lets the window system move the window from a press; moves it by hand where the window
  // system cannot (no window manager), until the button is released.
  void StartMove(QPoint globalPress);

  QLabel* img1;
  QWidget* rzpnlmain;

 private:
  [[nodiscard]] EdgeZone ZoneAt(QPointF globalPosition) const;
  // Follows the mouse while the window is moved or resized by hand.
  void DragByHand(QPoint globalPosition);

  BorderStyle borderStyle_;
  bool rzpnlmainAligned_ = true;

  EdgeZone dragZone_ = EdgeZone::kNone;
  bool movingByHand_ = false;
  QPoint dragStart_;
  QRect geometryAtDragStart_;
};

}  // namespace velatrix
