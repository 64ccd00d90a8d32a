// Placeholder until the windowed front end lands: explains how to run headless.
#include <cstdio>

#include "app/Options.h"

namespace app {

int RunWindowed(const Options&) {
    std::fprintf(stderr, "game: this build has no window yet; run headless, for example:\n"
                         "  game --headless --scene Demo --seconds 5\n");
    return 1;
}

} // namespace app
