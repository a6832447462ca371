#pragma once

namespace velatrix {

// Whether a TCP port on 127.0.0.1 is free for a listener, as far as can be told now.
bool LoopbackPortFree(int port);

}  // namespace velatrix
