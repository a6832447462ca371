#pragma once

#include <QUrl>
#include <string>
#include <vector>

#include "core/flood_gate.h"
#include "ui/Ufrmbase.h"

class QWebEngineProfile;
class QWebEngineView;

namespace velatrix {

class MnemonicLabel;
class PngButton;

// The program's main window: a title bar of its own and the page below it, configured from the
// launch argument.
class Tfrmbrowser : public Tfrmbase {
 public:
  static constexpr std::uint32_t kDefaultTitleBarColour = 0x57A157;
  static constexpr int kTitleBarHeight = 41;

  // `arguments` are the program's command-line arguments after its own path.
  Tfrmbrowser(const std::vector<std::u16string>& arguments, QWebEngineProfile* profile);

  [[nodiscard]] QWebEngineView* browser() const { return chrm; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void FormCreate(const std::vector<std::u16string>& arguments);
  void rzpnltop1MouseDown(Qt::MouseButton button, QPoint position, QPoint globalPosition);
  void btnMiniClick();
  void btn_CloseClick();
  void FormClose();
  void chrmJsdialog(const QString& messageText);
  void chrmBeforePopup(const QUrl& targetUrl, bool userInitiated);

  // Lays out the controls the way their alignments and anchors ask.
  void AlignPanelChildren();
  void AnchorTitleBarButtons();
  // Blanks the page: the close sequence's waits hold the UI thread on purpose.
  void BlankPage(int waitBeforeMs, int waitAfterMs);
  void LoadUrl(const QUrl& url);

  QWidget* rzpnltop1;
  QLabel* img2;
  MnemonicLabel* lbltitle;
  PngButton* btn_Close;
  PngButton* btnMini;
  QWebEngineView* chrm;
  QUrl defaultUrl_{QStringLiteral("about:blank")};
  // A page may show a few boxes in a row, then none for a while; it may open a few windows
  // without the user's click. Neither can outlast the user's wish to close the program.
  FloodGate dialogs_{3, std::chrono::seconds(2), std::chrono::seconds(10)};
  FloodGate popups_{3, std::chrono::seconds(5), std::chrono::seconds(0)};
  bool closing_ = false;
};

}  // namespace velatrix
