#include "app/Runner.h"

int main(int argc, char** argv) {
    return app::Main(argc, argv);
}

// Leak-checking builds: the system's GL driver, X and SDL keep process-lifetime allocations
// that are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libGLX_mesa\nleak:libEGL_mesa\nleak:swrast_dri\nleak:libLLVM\nleak:libX11\nleak:libSDL2\n"
           "leak:libdbus\nleak:libglapi\nleak:libgallium\nleak:libxcb\n";
}
