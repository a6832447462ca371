#pragma once

namespace velatrix {

// SIGTERM, SIGINT and SIGHUP no longer end the process where they strike: each is written as one
// byte to a pipe, whose read end (non-blocking) this returns, for the program to close its windows
// in order and so keep what the pages stored. A second of them ends the process at once, with
// 128 + its number. Signals ignored when the process started (nohup) stay ignored. -1 when no
// pipe can be made; the signals then keep their default.
int CatchTerminationSignals();

// The number of a signal caught and not yet read from `readEnd`, or 0.
int TakeCaughtSignal(int readEnd);

}  // namespace velatrix
