#pragma once

#include <string>

namespace velatrix {

// The user's own folder in the temporary folder ($TMPDIR, else /tmp), "velatrix-<uid>"; empty when
// someone else holds that name. Windows's temporary folder is in the user's profile already.
std::string UserTemporaryFolder();

// Where the user's processes meet: $XDG_RUNTIME_DIR, else the user's own temporary folder.
std::string RuntimeFolder();

// A folder only this user may enter, made in `parent` under `name`; empty when `parent` already
// holds something else under that name (a link, another user's folder, a folder others may open).
std::string PrivateFolderIn(const std::string& parent, const std::string& name);

}  // namespace velatrix
