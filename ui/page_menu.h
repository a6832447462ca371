#pragma once

class QWebEngineView;

namespace velatrix {

class PagePrinter;

// The page's context menu: the engine's entries that do something in this program (no page
// source, no inspector) and "Print…".
void AddPageMenu(QWebEngineView* view, PagePrinter* printer);

}  // namespace velatrix
