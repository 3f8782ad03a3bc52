#include "app/QuitSignals.h"

#include <csignal>

#include <signal.h>

namespace {

// The signal number received, 0 for none. The one process-wide variable of
// the game: a handler can reach nothing else, and may only set it.
volatile std::sig_atomic_t quitSignal = 0;

void OnQuitSignal(int number)
{
    if (quitSignal != 0) {
        // The second: the default action (the process ends) once we return.
        std::signal(number, SIG_DFL);
        std::raise(number);
        return;
    }
    quitSignal = number;
}

} // namespace

void InstallQuitSignals()
{
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // Any of the three arriving while the handler runs waits for it.
    const int quitting[] = {SIGTERM, SIGINT, SIGHUP};
    for (int number : quitting)
        sigaddset(&action.sa_mask, number);
    // Interrupted reads and waits resume: the loop notices the flag itself.
    action.sa_flags = SA_RESTART;
    for (int number : quitting)
        sigaction(number, &action, nullptr);
}

bool QuitSignalled() { return quitSignal != 0; }
