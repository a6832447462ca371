#pragma once

#include <QWebEngineUrlScheme>
#include <string>

class QWebEngineProfile;

namespace velatrix {

// Where the engine serves fetch() of local1 itself (Qt 6.6 and later), the scheme's flag that lets
// it; nothing before.
QWebEngineUrlScheme::Flags LocalFetchFlags();

// The script that gives a page or a worker fetch() for local1 addresses where the engine does not;
// empty where it does.
std::string LocalFetchScript();

// Gives every page and frame of the profile fetch() for local1 addresses through `source`, the
// one above; nothing when it is empty.
void InstallLocalFetch(QWebEngineProfile* profile, const std::string& source);

}  // namespace velatrix
