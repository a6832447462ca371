#pragma once

#include <QIcon>

namespace velatrix {

// The window icon, from the icon theme's pictures built into the program.
QIcon ProgramIcon();

}  // namespace velatrix
