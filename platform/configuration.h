#pragma once

#include "platform/drive_map.h"

namespace velatrix {

// What the launcher sets in the environment for this run. Read once at start and passed to the
// parts that need it, so that one run never sees two values.
struct Configuration {
  // VELATRIX_DRIVES: the folders that stand for the drives.
  DriveMap drives;
  // VELATRIX_REMOTE_DEBUGGING=1: the engine's debugging server on 127.0.0.1:8000.
  bool remoteDebugging = false;
  // VELATRIX_JITLESS=1: V8 without its JIT compilers.
  bool javascriptJit = true;
  // VELATRIX_ALLOW_HEADLESS=1: the offscreen and minimal platforms are accepted.
  bool allowHeadless = false;
  // QTWEBENGINE_DISABLE_SANDBOX set: the engine runs without its sandbox, as root can.
  bool sandboxDisabled = false;
};

Configuration ReadConfiguration();

}  // namespace velatrix
