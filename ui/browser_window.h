#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>

#include "core/launch_argument.h"

class QShortcut;
class QWebEngineFullScreenRequest;
class QWebEngineProfile;
class QWebEngineView;

namespace velatrix {

class DownloadSaver;
class Notice;
class PageBlanker;
class SkinnedFrame;
class TitleBar;
class WebPage;

// The program's main window: its own title bar over the page, in the program's skin, with the
// title, size, title-bar colour and page the launcher asked for.
class BrowserWindow : public QWidget {
  Q_OBJECT

 public:
  // Without a launch argument the window keeps its design; with an unreadable object only its
  // title applies.
  // The window tells of downloads that `downloads` saves for `profile`.
  BrowserWindow(const std::optional<LaunchArgument>& launch, QWebEngineProfile* profile,
                DownloadSaver* downloads);

  [[nodiscard]] QWebEngineView* View() const { return view_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Apply(const LaunchArgument& launch);
  // The title bar's colour, written 0xBBGGRR, also where the panel shows around the page.
  void SetFrameColour(std::uint32_t bgr);
  void OnMoveRequested(QPoint globalPress);
  void OnMinimizeClicked();
  void OnCloseClicked();
  void OnFullScreenRequested(QWebEngineFullScreenRequest request);

  SkinnedFrame* skin_;
  TitleBar* titleBar_;
  QWebEngineView* view_;
  WebPage* page_;
  QShortcut* leaveFullScreen_;
  Notice* notice_;
  PageBlanker* blanker_;
  // The page has been blanked for the close: the next close event is let through.
  bool blankedForClose_ = false;
};

}  // namespace velatrix
