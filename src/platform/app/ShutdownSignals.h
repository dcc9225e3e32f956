#pragma once
// SIGTERM and SIGINT end the game at the end of the frame that is running: the handler
// only notes the signal, the frame loop sees it and closes the engine as after a quit, so
// saved progress, the trace and the recording are finished properly. The exit code is
// then 128 + the signal's number, as a shell reports a process ended by it.
//
// A frame that does not end (stuck in a long loop) cannot see the note, so a watchdog
// thread ends the process itself when a second signal arrives or `grace` passes after
// the first: it runs the emergency closes (files that hold complete lines get their last
// words), says why on stderr and exits at once with the same code.
#include <chrono>
#include <functional>

namespace ms {

class ShutdownSignals {
  public:
    // Installs the handlers and starts the watchdog. Call once, before other threads start
    // (they inherit nothing of it, but SDL must find our handlers in place).
    static void Install(std::chrono::milliseconds grace = std::chrono::milliseconds(2000));
    // Stops the watchdog and puts the default handlers back.
    static void Uninstall();
    // The signal received, 0 while none.
    static int Received();

    // Run by the watchdog, on its own thread, just before it ends the process; each must
    // finish quickly and may not wait for the frame thread for long.
    static int AddEmergencyClose(std::function<void()> close);
    static void RemoveEmergencyClose(int id);
};

}  // namespace ms
