#include "app/StopSignals.h"

#include <csignal>

namespace app {
namespace {

volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void OnStopSignal(int signal) {
    g_stopSignal = signal;
}

} // namespace

void InstallStopHandlers() {
    g_stopSignal = 0;
    struct sigaction sa {};
    sa.sa_handler = OnStopSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    // A write past the file-size limit (ulimit -f) fails with EFBIG like a write to a full disk,
    // and is answered the same way, instead of killing the game with nothing saved or said.
    std::signal(SIGXFSZ, SIG_IGN);
}

int StopSignal() {
    return g_stopSignal;
}

} // namespace app
