#pragma once

#include <exception>

class QWidget;

namespace velatrix {

// Shows an error that escaped a handler the way the toolkit does: an error icon, the
// application's title as caption and the full-stop rule; the program goes on.
void ShowErrorBox(QWidget* parent, const char* utf8Message) noexcept;

// Runs a handler so that nothing it throws crosses into Qt or the engine.
template <typename Handler>
void Guarded(QWidget* parent, Handler&& handler) noexcept {
  try {
    handler();
  } catch (const std::exception& error) {
    ShowErrorBox(parent, error.what());
  } catch (...) {
    ShowErrorBox(parent, "Unknown error");
  }
}

}  // namespace velatrix
