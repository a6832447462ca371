#pragma once

class QWidget;

namespace velatrix {

// The caption of the error box, the application's title.
inline constexpr char16_t kApplicationTitle[] = u"Velatrix2.0";

// Shows a failure the user must hear of the way the toolkit does: an error icon, the
// application's title as caption and the full-stop rule; the program goes on.
void ShowErrorBox(QWidget* parent, const char* utf8Message);

}  // namespace velatrix
