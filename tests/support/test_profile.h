#pragma once

class QString;
class QWebEngineProfile;

// The profile of the engine all widget tests share, as the program's windows share one.
QWebEngineProfile* TestProfile();

// The XDG configuration folder of the widget tests, set before the engine starts: the environment
// cannot change safely once the engine's threads read it.
QString TestConfigFolder();
