#pragma once

class QWidget;

namespace velatrix {

// Shows a failure the user must hear of as the program's error boxes do: an error icon, the
// application's title as caption and the full-stop rule; the program goes on.
void ShowErrorBox(QWidget* parent, const char* utf8Message);

}  // namespace velatrix
