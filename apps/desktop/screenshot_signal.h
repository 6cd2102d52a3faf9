// A screenshot asked for from outside the window with SIGUSR1 (kill -USR1 PID), for a game
// on a virtual display where no key can be pressed. It is taken as F12 takes one.
#pragma once

namespace frontend {

// Installs the handler; until then SIGUSR1 would end the program.
void ListenForScreenshotSignal();

// True once for each signal (signals that come between two calls count once).
bool TakeScreenshotSignal();

}  // namespace frontend
