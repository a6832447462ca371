#pragma once

class QWebEngineProfile;

// The profile of the engine all widget tests share, as the program's windows share one.
QWebEngineProfile* TestProfile();
