#pragma once

#include <string>

class QWebEngineProfile;

namespace velatrix {

// The script that gives a page or a worker fetch() for local1 addresses; empty where the engine
// does it itself.
std::string LocalFetchScript();

// Gives every page and frame of the profile fetch() for local1 addresses, under the same-origin
// rule of the scheme. Qt WebEngine 6.6 and later do it themselves, since the scheme is declared
// for fetch there.
void InstallLocalFetch(QWebEngineProfile* profile);

}  // namespace velatrix
