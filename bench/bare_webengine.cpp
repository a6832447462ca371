// The smallest Qt WebEngine program that shows a page in a window of a given size.
// Usage: bare_webengine URL WIDTH HEIGHT
#include <QApplication>
#include <QScreen>
#include <QWebEngineView>

int main(int argc, char* argv[]) {
  if (argc != 4) {
    return 2;
  }
  QApplication application(argc, argv);
  QWebEngineView view;
  view.resize(QString::fromLocal8Bit(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]).toInt());
  // Where velatrix places its window: the centre of the screen.
  view.move(QApplication::primaryScreen()->geometry().center() - view.rect().center());
  view.load(QUrl(QString::fromLocal8Bit(argv[1])));
  view.show();
  return QApplication::exec();
}
