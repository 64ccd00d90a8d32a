// The fixed cost of a headless game process: `game --headless --scene Match --frames 1`, run
// again and again as a child process, timed on the wall clock and on the child's CPU clock; the
// median run counts. Given another game binary as an argument, the two take turns (pairs, one
// sitting) and both are printed with their ratio. Prints:
//   startup scene=Match frames=1 runs=N wall_ms=X cpu_ms=Y [other_wall_ms=.. other_cpu_ms=.. cpu_ratio=..]
// (goal: cpu_ms at most 30).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kRuns = 15;

struct Timing {
    double wallMs = 0.0, cpuMs = 0.0;
};

double ChildCpuMs() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-3;
}

// One run of `game`; false when it could not be started or failed.
bool RunOnce(const std::string& game, Timing& t) {
    double cpu0 = ChildCpuMs();
    auto wall0 = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr)) _exit(127);
        execl(game.c_str(), game.c_str(), "--headless", "--scene", "Match", "--frames", "1", "--prefs",
              ":memory:", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    t.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0).count();
    t.cpuMs = ChildCpuMs() - cpu0;
    return true;
}

Timing Median(std::vector<Timing> v) {
    Timing out;
    std::sort(v.begin(), v.end(), [](const Timing& a, const Timing& b) { return a.wallMs < b.wallMs; });
    out.wallMs = v[v.size() / 2].wallMs;
    std::sort(v.begin(), v.end(), [](const Timing& a, const Timing& b) { return a.cpuMs < b.cpuMs; });
    out.cpuMs = v[v.size() / 2].cpuMs;
    return out;
}

std::string DefaultGame() {
    std::vector<char> buf(4096);
    ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return "app/game";
    std::string self(buf.data(), static_cast<size_t>(n));
    return self.substr(0, self.rfind('/')) + "/../app/game";
}

} // namespace

// Arguments: [other game binary to pair with]. The game measured is the one built beside this program.
int main(int argc, char** argv) {
    const std::string game = DefaultGame();
    const std::string other = argc > 1 ? argv[1] : "";
    std::vector<Timing> ours, theirs;
    for (int i = 0; i < kRuns; ++i) {
        Timing t;
        if (!RunOnce(game, t)) {
            std::fprintf(stderr, "startup: %s did not run\n", game.c_str());
            return 1;
        }
        ours.push_back(t);
        if (other.empty()) continue;
        if (!RunOnce(other, t)) {
            std::fprintf(stderr, "startup: %s did not run\n", other.c_str());
            return 1;
        }
        theirs.push_back(t);
    }
    Timing a = Median(ours);
    std::printf("startup scene=Match frames=1 runs=%d wall_ms=%.1f cpu_ms=%.1f", kRuns, a.wallMs, a.cpuMs);
    if (!theirs.empty()) {
        Timing b = Median(theirs);
        std::printf(" other_wall_ms=%.1f other_cpu_ms=%.1f cpu_ratio=%.3f", b.wallMs, b.cpuMs,
                    b.cpuMs > 0.0 ? a.cpuMs / b.cpuMs : 0.0);
    }
    std::printf("\n");
    return 0;
}
