#pragma once

#include <QVersionNumber>
#include <QWebEngineUrlScheme>
#include <string>

class QWebEngineProfile;

namespace velatrix {

// Where the engine serves fetch() of local1 itself (Qt WebEngine 6.6 and later), the scheme's flag
// that lets it; nothing before. `engine` is the version of the engine the program runs on, which
// may be newer than the one it was built against.
QWebEngineUrlScheme::Flags LocalFetchFlags(const QVersionNumber& engine);

// The script that gives a page or a worker fetch() for local1 addresses where the engine does not;
// empty where it does.
std::string LocalFetchScript(const QVersionNumber& engine);

// Gives every page and frame of the profile fetch() for local1 addresses through `source`, the
// one above; nothing when it is empty.
void InstallLocalFetch(QWebEngineProfile* profile, const std::string& source);

}  // namespace velatrix
