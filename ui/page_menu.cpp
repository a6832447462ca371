#include "ui/page_menu.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QWebEngineView>

#include "ui/page_printer.h"

namespace velatrix {

void AddPageMenu(QWebEngineView* view, PagePrinter* printer) {
  view->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(view, &QWidget::customContextMenuRequested, view, [view, printer](QPoint at) {
    QMenu* menu = view->createStandardContextMenu();
    // A source view and the inspector would need a browser's windows.
    for (const QWebEnginePage::WebAction useless :
         {QWebEnginePage::ViewSource, QWebEnginePage::InspectElement}) {
      menu->removeAction(view->pageAction(useless));
    }
    menu->addSeparator();
    // The entry opens Qt's print dialog: it is named with that dialog's title, in Qt's translation.
    QAction* print =
        menu->addAction(QCoreApplication::translate("QPrintDialog", "Print") + QChar(u'…'), printer,
                        &PagePrinter::Print);
    print->setShortcut(QKeySequence::Print);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(view->mapToGlobal(at));
  });
}

}  // namespace velatrix
