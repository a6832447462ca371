#pragma once

#include <string>

class QWebEngineProfile;

namespace velatrix {

// The script that gives a page or a worker fetch() for local1 addresses; empty where the engine
// does it itself.
std::string LocalFetchScript();

// Gives every page and frame of the profile fetch() for local1 addresses through `source`, the
// one above; nothing when it is empty.
void InstallLocalFetch(QWebEngineProfile* profile, const std::string& source);

}  // namespace velatrix
