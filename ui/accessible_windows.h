#pragma once

namespace velatrix {

// What a screen reader finds at the top of the program: the windows that can be on screen, the
// main window a frame named by its title. Call before the application object is made, which is
// when the accessibility bridge may first ask for the program's top.
void InstallAccessibleWindows();

}  // namespace velatrix
