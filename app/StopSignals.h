#pragma once
// SIGTERM (a system shutting the game down) and SIGINT (Ctrl+C) end a run through the engine's
// quit path: the loop finishes its frame, the store commits, and a headless run still prints
// its summary line. The handler only records the signal; the loops poll it between frames.
// SIGXFSZ is ignored, so a file grown past the size limit fails to write like a full disk.
namespace app {

void InstallStopHandlers();
// The signal that asked the run to stop, or 0.
int StopSignal();

} // namespace app
