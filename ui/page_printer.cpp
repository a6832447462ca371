#include "ui/page_printer.h"

#include <QDir>
#include <QKeySequence>
#include <QPrintDialog>
#include <QPrinter>
#include <QShortcut>
#include <QWebEngineView>
#include <iostream>

#include "core/download_name.h"
#include "ui/documents_folder.h"

namespace velatrix {

PagePrinter::PagePrinter(QWebEngineView* view, QWidget* window) : QObject(view), view_(view) {
  connect(view_, &QWebEngineView::printRequested, this, &PagePrinter::OnPageAsked);
  connect(view_, &QWebEngineView::printFinished, this, &PagePrinter::OnPrintFinished);
  auto* keys = new QShortcut(QKeySequence::Print, window);
  keys->setContext(Qt::WindowShortcut);
  connect(keys, &QShortcut::activated, this, &PagePrinter::Print);
}

PagePrinter::~PagePrinter() = default;

void PagePrinter::OnPageAsked() {
  if (pageRequests_.Admit(FloodGate::Clock::now())) {
    Print();
  }
}

void PagePrinter::Print() {
  if (printer_ != nullptr) {
    return;
  }
  printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer_->setDocName(view_->title());
  // Qt would offer a file in the working folder, named after the title as it stands; the title is
  // the page's to choose. Naming a PDF file chooses PDF output, but a printer stays the default.
  const QPrinter::OutputFormat format = printer_->outputFormat();
  printer_->setOutputFileName(
      QDir(DocumentsFolder())
          .filePath(QString::fromStdString(SafePrintName(view_->title().toStdString()))));
  printer_->setOutputFormat(format);
  auto* dialog = new QPrintDialog(printer_.get(), view_->window());
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowModality(Qt::NonModal);
  connect(dialog, &QDialog::finished, this, [this](int answer) {
    if (answer == QDialog::Accepted) {
      view_->print(printer_.get());
    } else {
      printer_.reset();
    }
  });
  dialog->show();
}

void PagePrinter::OnPrintFinished(bool success) {
  if (printer_ == nullptr) {
    return;
  }
  if (!success) {
    std::cerr << "velatrix: the page could not be printed on "
              << printer_->printerName().toStdString() << '\n';
  }
  printer_.reset();
}

}  // namespace velatrix
