#pragma once

#include "platform/system_handle.h"

namespace velatrix {

// The system's requests to end the process (SIGTERM, SIGINT and SIGHUP on POSIX) no longer end it
// where they strike: each is written as one byte to a pipe, whose read end (non-blocking) this
// returns, for the program to close its windows in order and so keep what the pages stored. A
// second of them ends the process at once, with 128 + its number. Requests ignored when the
// process started (nohup) stay ignored. kNoSystemHandle when no pipe can be made; the requests
// then keep their default.
SystemHandle CatchTerminationSignals();

// The number of a request caught and not yet read from `readEnd`, or 0.
int TakeCaughtSignal(SystemHandle readEnd);

}  // namespace velatrix
