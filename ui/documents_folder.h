#pragma once

#include <QString>

namespace velatrix {

// Where the program's file dialogs start: the user's documents folder, or the home folder when
// the user has none. Never the working folder, which is the launcher's.
QString DocumentsFolder();

}  // namespace velatrix
