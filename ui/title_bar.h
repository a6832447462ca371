#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>

class QLabel;

namespace velatrix {

class MnemonicLabel;
class PngButton;

// The browser window's own title bar: the logo, the title, and the minimize and close buttons
// kept at their distance from the right edge. A drag from the bar itself asks to move the window,
// a double-click to maximize it or bring it back.
class TitleBar : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 41;
  static constexpr std::uint32_t kDefaultColour = 0x57A157;

  explicit TitleBar(QWidget* parent);

  void SetTitle(const QString& title);
  [[nodiscard]] QString Title() const;
  // The bar's colour, written 0xBBGGRR.
  void SetColour(std::uint32_t bgr);

 signals:
  void MoveRequested(QPoint globalPress);
  void MaximizeToggled();
  void MinimizeClicked();
  void CloseClicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  [[nodiscard]] bool OnFreeArea(const QMouseEvent& event) const;

  QLabel* logo_;
  MnemonicLabel* title_;
  PngButton* minimizeButton_;
  PngButton* closeButton_;
  // Where a press on the free area was, until the mouse has gone far enough to move the window.
  std::optional<QPoint> pressedAt_;
};

}  // namespace velatrix
